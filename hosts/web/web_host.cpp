// SPDX-License-Identifier: GPL-2.0-or-later
// The web host's waits, clocks, screen and speaker.
//
// When the browser gets its turn:
// - a key wait (or a poll right after another with nothing done in between,
//   unless a tune has just ended: pc::choose_sleep) sleeps until a key
//   arrives: while a tune plays until its next change (its ticks run from here),
//   until the blink phase turns on a blinking screen, and without any timer
//   otherwise;
// - a wait for time (delay, tone, tune end) sleeps about a millisecond (the
//   browser makes that a few);
// - a program busy drawing between polls runs on, and yields only every
//   busy_slice_ms so that the page stays responsive and shows what it drew.
//
// The timer tick runs from the page's clock at every wait. Each speaker
// change is stamped in PIT clocks, which map back to the page's clock, so the
// audio side can place every note edge exactly where it fell, a little later
// than real time: tunes keep their tempo however unevenly the waits come.
#include "hosts/web/web_host.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "hosts/common/host_files.h"
#include "hosts/common/speaker_synth.h"
#include "hosts/web/browser.h"
#include "hosts/web/web_keys.h"
#include "pc/keyboard.h"
#include "pc/rgb.h"
#include "pc/timer.h"
#include "pc/trace.h"
#include "pc/video.h"

namespace web_host {
namespace {

// The longest sleep in a key wait while a tune plays: the tune's next change
// wakes the page sooner (by the timer's forecast); this only bounds a long
// note's wait.
constexpr double longest_key_sleep_ms = 250;
// How long a program may draw without waiting before the browser gets a turn.
constexpr double busy_slice_ms = 12;
// Presenting more often than this only costs time: the page shows a frame
// every 16 ms or so.
constexpr double present_interval_ms = 8;

// The event of a transcript line (after its stamp) when the page's screen
// reading needs it: a text drawn on the screen, a change of screen mode, a
// picture shown (the menus are pictures) or a key the program read (the
// menus' arrow moves on a key); else null.
const char* screen_event(const std::string& line) {
    size_t space = line.find(' ');
    if (space == std::string::npos) return nullptr;
    const char* event = line.c_str() + space + 1;
    for (const char* kind : {"text ", "mode ", "picture ", "key "})
        if (std::strncmp(event, kind, std::strlen(kind)) == 0) return event;
    return nullptr;
}

}  // namespace

WebHost::WebHost(const Options& options) : options_(options) {
    start_ms_ = korv_web_now_ms();
    last_yield_ms_ = start_ms_;
    start_of_day_ms_ = static_cast<uint64_t>(korv_web_local_time_ms());
    korv_web_speaker_filters(host::speaker_high_pass_hz, host::speaker_low_pass_hz, host::speaker_low_pass_limit);
}

uint64_t WebHost::elapsed_ms() const {
    double elapsed = korv_web_now_ms() - start_ms_;
    return elapsed > 0 ? static_cast<uint64_t>(elapsed) : 0;
}

void WebHost::take_keys() {
    for (int value = korv_web_next_key(); value >= 0; value = korv_web_next_key()) {
        pc::Keystroke key{};
        if (keystroke_from_browser(value, &key)) pc::kbd_push(key.ch, key.scan);
    }
}

void WebHost::run_timer_until(double now_ms) {
    double elapsed = now_ms - start_ms_;
    if (elapsed <= 0) return;
    uint64_t due = static_cast<uint64_t>(elapsed * (pc::pit_hz / 1000.0));
    if (due > timer_clocks_run_) {
        pc::run_timer(due - timer_clocks_run_);
        timer_clocks_run_ = due;
    }
}

void WebHost::pass_speaker_changes() {
    pc::InterruptsOff interrupts_off;
    std::vector<pc::SpeakerEvent>& events = pc::speaker_events();
    for (const pc::SpeakerEvent& e : events) {
        double at_ms = start_ms_ + static_cast<double>(e.clock) * 1000.0 / pc::pit_hz;
        korv_web_speaker(at_ms, e.state.on ? 1 : 0, static_cast<int>(e.state.divisor));
    }
    events.clear();
}

void WebHost::pass_events(double now_ms) {
    std::vector<std::string>& lines = pc::trace_lines();
    for (const std::string& line : lines) {
        if (options_.transcript) korv_web_transcript(line.c_str(), now_ms);
        if (const char* event = screen_event(line)) korv_web_screen_event(event);
    }
    lines.clear();
}

void WebHost::catch_up(double now_ms) {
    take_keys();
    run_timer_until(now_ms);
    pass_speaker_changes();
    pass_events(now_ms);
}

void WebHost::present(double now_ms) {
    bool blink = pc::PresentWatch::blink_on(now_ms);
    pc::use_colour_safe_palette(korv_web_colour_safe() != 0);
    pc::RgbImage image = pc::render_rgb(pc::video(), blink);
    rgba_.resize(image.pixels.size() * 4);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        uint32_t c = image.pixels[i];
        rgba_[4 * i] = static_cast<uint8_t>(c >> 16);
        rgba_[4 * i + 1] = static_cast<uint8_t>(c >> 8);
        rgba_[4 * i + 2] = static_cast<uint8_t>(c);
        rgba_[4 * i + 3] = 255;
    }
    korv_web_present(rgba_.data(), image.width, image.height);
    present_watch_.presented(now_ms, blink);
}

double WebHost::key_sleep_ms(pc::SleepChoice choice, double now_ms) const {
    // Nothing is due while no tune plays and nothing blinks: no timer at all,
    // only a key wakes the program (the 18.2 Hz tick catches up then).
    if (choice == pc::SleepChoice::until_key) return -1;
    double sleep = present_watch_.ms_to_blink_turn(now_ms);
    if (choice == pc::SleepChoice::until_tune_change) {
        // The tune's ticks run from here: up to its next change (or its end),
        // which goes to the audio a little ahead of being heard.
        uint64_t now = pc::timer_clock(), next = pc::timer_clock_of_next_change(true);
        double to_change = next > now ? static_cast<double>(next - now) * 1000.0 / pc::pit_hz : 0;
        sleep = std::min({sleep, longest_key_sleep_ms, to_change + 1});
    }
    return std::max(sleep, 1.0);
}

void WebHost::pump(pc::WaitReason why) {
    double now = korv_web_now_ms();
    catch_up(now);

    pc::SleepChoice choice = wait_watch_.choose(why);
    bool key_wait = pc::waits_for_key(choice);
    if (why != pc::WaitReason::idle && pc::kbd_count() > 0) return;
    if (choice == pc::SleepChoice::none && now - last_yield_ms_ < busy_slice_ms) return;

    // (The page's colour-safe switch changes the colours of a screen that stays.)
    bool colours_changed = (korv_web_colour_safe() != 0) != pc::colour_safe_palette();
    if ((present_watch_.changed(now) || colours_changed) &&
        (key_wait || now - present_watch_.last_present_ms() >= present_interval_ms))
        present(now);
    if (key_wait)
        korv_web_sleep(key_sleep_ms(choice, now), 1);
    else if (choice == pc::SleepChoice::until_tick)
        korv_web_sleep(1, 0);
    else
        korv_web_sleep(0, 0);
    now = korv_web_now_ms();
    last_yield_ms_ = now;
    catch_up(now);
}

bool kept_by_browser(const std::string& host_path) {
    std::string path = std::filesystem::path(host_path).lexically_normal().string();
    for (const char* kept : {"/korvanto/master/", "/korvanto/questions/"})
        if (path.compare(0, std::strlen(kept), kept) == 0) return true;
    return false;
}

std::FILE* WebHost::open_regular_file(const std::string& host_path, FileOpen how, bool* denied) {
    if (how != FileOpen::read && !kept_by_browser(host_path)) {
        *denied = true;
        std::string folder = std::filesystem::path(host_path).parent_path().string();
        if (refused_folders_.insert(folder).second)
            report_file_problem("Nothing can be saved in " + folder +
                                ": this browser keeps only the master disk and the question disk (..\\questions\\). "
                                "Choose that location in the Set-up.");
        return nullptr;
    }
    return host::PosixFilesHost::open_regular_file(host_path, how, denied);
}

void WebHost::report_file_problem(const std::string& line) { korv_web_file_problem(line.c_str()); }

bool WebHost::file_wanted(const std::string& host_path) {
    static const char pictures[] = "/korvanto/pictures";
    if (host_path.compare(0, sizeof pictures - 1, pictures) != 0 || korv_web_pictures_ready()) return false;
    korv_web_fetch_pictures();
    // A page that cannot fetch the disk goes on after a while: the program
    // then asks for the picture disk as it would for a missing one.
    double give_up = korv_web_now_ms() + 60000;
    while (!korv_web_pictures_ready() && korv_web_now_ms() < give_up) {
        korv_web_sleep(20, 0);
        catch_up(korv_web_now_ms());
    }
    return true;
}

void WebHost::finish(int exit_code) {
    double now = korv_web_now_ms();
    catch_up(now);
    present(now);
    korv_web_sync_files();
    korv_web_program_ended(exit_code);
    korv_web_suspend_forever();
}

}  // namespace web_host
