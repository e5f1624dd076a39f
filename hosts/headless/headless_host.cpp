// SPDX-License-Identifier: GPL-2.0-or-later
// The headless host: a virtual clock that moves only while the program
// waits, keys typed from a script at the moments a person would type them.
#include "hosts/headless/headless_host.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "hosts/common/host_files.h"
#include "hosts/common/png_file.h"
#include "pc/keyboard.h"
#include "pc/rgb.h"
#include "pc/timer.h"
#include "pc/trace.h"
#include "pc/video.h"

namespace headless {
namespace {

constexpr uint64_t clocks_per_second = pc::pit_hz;

uint64_t clocks_for_hundredths(uint64_t h) { return (h * clocks_per_second + 99) / 100; }

std::unique_ptr<HeadlessHost> current;

}  // namespace

HeadlessHost::HeadlessHost(const Options& options) : options_(options), script_(options.script) {
    options_.keys.clear();  // a script may be long; it is kept parsed only
    options_.keys.shrink_to_fit();
    if (!script_) {
        auto parsed = std::make_shared<host::KeyScript>();
        std::string error;
        if (!host::parse_key_script(options.keys, parsed.get(), &error)) {
            std::fprintf(stderr, "key script: %s\n", error.c_str());
            *parsed = host::KeyScript{};
        }
        script_ = std::move(parsed);
    }
    int64_t start = host::parse_time_of_day(options.start_time);
    start_ms_ = start < 0 ? 12ull * 3600 * 1000 : static_cast<uint64_t>(start);
}

uint64_t HeadlessHost::time_of_day_ms() { return start_ms_ + now_clocks_ * 1000 / clocks_per_second; }

uint64_t HeadlessHost::stamp_hundredths() { return now_clocks_ * 100 / clocks_per_second; }

void HeadlessHost::advance(uint64_t clocks) {
    now_clocks_ += clocks;
    pc::run_timer(clocks);
}

bool HeadlessHost::script_done() const { return next_item_ >= items().size(); }

void HeadlessHost::run_shots() {
    while (next_item_ < items().size() && items()[next_item_].kind == host::ScriptItem::shot) {
        const std::string& name = script_->shot_name(items()[next_item_]);
        std::string path = options_.shots_dir + "/" + name + ".png";
        if (!host::write_png(pc::render_rgb(pc::video()), path.c_str()))
            std::fprintf(stderr, "{shot %s}: cannot write %s\n", name.c_str(), path.c_str());
        ++next_item_;
    }
}

bool HeadlessHost::type_next_untimed_key() {
    run_shots();
    if (next_item_ >= items().size() || items()[next_item_].kind != host::ScriptItem::key) return false;
    const host::ScriptItem& k = items()[next_item_++];
    pc::kbd_push(k.ch, k.scan);
    last_key_clocks_ = now_clocks_;
    return true;
}

// Types the keys whose {wait} has run out, whatever the program is doing.
void HeadlessHost::type_due_keys() {
    while (next_item_ < items().size() && items()[next_item_].kind == host::ScriptItem::wait) {
        uint64_t due = last_key_clocks_ + clocks_for_hundredths(items()[next_item_].hundredths);
        if (now_clocks_ < due) return;
        ++next_item_;
        run_shots();
        if (next_item_ < items().size() && items()[next_item_].kind == host::ScriptItem::key) {
            const host::ScriptItem& k = items()[next_item_++];
            pc::kbd_push(k.ch, k.scan);
        }
        last_key_clocks_ = due;
    }
}

void HeadlessHost::pump(pc::WaitReason why) {
    type_due_keys();
    bool key_wait = pc::waits_for_key(wait_watch_.choose(why));

    if (key_wait) {
        if (pc::kbd_count() > 0) return;
        if (type_next_untimed_key()) return;
        if (next_item_ < items().size() && items()[next_item_].kind == host::ScriptItem::wait) {
            if (why == pc::WaitReason::key) {
                // Nothing to do but wait for the next timed key.
                uint64_t due = last_key_clocks_ + clocks_for_hundredths(items()[next_item_].hundredths);
                if (due > now_clocks_) advance(due - now_clocks_);
                type_due_keys();
                return;
            }
        } else if (script_done()) {
            pc::exit_program(0);  // the script is used up and the program waits for a key
        }
    }
    // Let time pass: up to the next millisecond for a wait, up to the next
    // tenth of one for a poll (asking whether a key is waiting takes the real
    // machine microseconds, so polls between notes must not add up to delays),
    // or less when a timed key falls due sooner.
    uint64_t steps_per_second = why == pc::WaitReason::poll ? 10000 : 1000;
    uint64_t step_now = now_clocks_ * steps_per_second / clocks_per_second;
    uint64_t next = ((step_now + 1) * clocks_per_second + steps_per_second - 1) / steps_per_second;
    if (next_item_ < items().size() && items()[next_item_].kind == host::ScriptItem::wait) {
        uint64_t due = last_key_clocks_ + clocks_for_hundredths(items()[next_item_].hundredths);
        if (due > now_clocks_ && due < next) next = due;
    }
    if (next <= now_clocks_) next = now_clocks_ + 1;
    advance(next - now_clocks_);
    type_due_keys();
}

void HeadlessHost::finish(int exit_code) {
    run_shots();
    pc::trace_flush();
    if (options_.embedded) throw pc::ProgramEnded{exit_code};
    std::fflush(stdout);
    std::exit(exit_code);
}

HeadlessHost& start(const Options& options) {
    pc::set_host(nullptr);
    pc::reset_machine();
    // The speaker's changes are kept only for a reader; a run's own would
    // otherwise pile up unread (a few kilobytes a journey).
    pc::set_speaker_recording(options.keep_speaker_events);
    current = std::make_unique<HeadlessHost>(options);
    pc::set_host(current.get());
    pc::trace_to_file(options.transcript_path.empty() ? nullptr : options.transcript_path.c_str());
    pc::trace_to_memory(options.transcript_in_memory);
    return *current;
}

int run_embedded(void (*entry)(), const Options& options) {
    Options o = options;
    o.embedded = true;
    start(o);
    try {
        entry();
        pc::exit_program(0);
    } catch (const pc::ProgramEnded& ended) {
        return ended.exit_code;
    }
}

}  // namespace headless
