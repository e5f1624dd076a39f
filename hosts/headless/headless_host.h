// SPDX-License-Identifier: GPL-2.0-or-later
// The headless host: no window and no sound device, a virtual clock that
// moves only when the program waits, keys from a script, and a transcript.
//
// Key scripts (hosts/common/key_script.h) type their keys here as follows.
// A key without a {wait} before it is typed the moment the program waits for a
// key: a key read with an empty buffer, or a second poll of the keyboard with
// nothing else happening in between. When the script is used up and the
// program waits for a key, the run ends with exit code 0.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hosts/common/host_files.h"
#include "hosts/common/key_script.h"
#include "pc/host.h"
#include "pc/sleep_choice.h"

namespace headless {

struct Options {
    std::string keys;                               // the key script text, parsed by the host
    std::shared_ptr<const host::KeyScript> script;  // or the script parsed already (keys is then unused)
    std::string start_time = "12:00:00.00";         // time of day at the start, HH:MM:SS.hh
    std::string transcript_path;                    // empty: no transcript file
    bool transcript_in_memory = false;              // keep the lines in pc::trace_lines() (tests)
    std::string shots_dir = ".";                    // where {shot NAME} writes NAME.png
    bool embedded = false;                          // end of run throws pc::ProgramEnded instead of exiting the process
    bool keep_speaker_events = false;               // fill pc::speaker_events() (tests that listen to the speaker)
};

class HeadlessHost : public host::PosixFilesHost {
public:
    explicit HeadlessHost(const Options& options);
    void pump(pc::WaitReason why) override;
    uint64_t time_of_day_ms() override;
    uint64_t stamp_hundredths() override;
    void finish(int exit_code) override;

    // Virtual PIT clocks since the start.
    uint64_t now_clocks() const { return now_clocks_; }
    // Moves the virtual clock on, running the timer ticks that fall due.
    void advance(uint64_t clocks);
    bool script_done() const;

private:
    void type_due_keys();
    bool type_next_untimed_key();
    void run_shots();
    Options options_;
    const std::vector<host::ScriptItem>& items() const { return script_->items; }
    std::shared_ptr<const host::KeyScript> script_;
    size_t next_item_ = 0;
    uint64_t now_clocks_ = 0;
    uint64_t start_ms_ = 0;
    uint64_t last_key_clocks_ = 0;  // when the previous key was typed (the start at first)
    pc::WaitWatch wait_watch_;
};

// Sets up a fresh virtual PC with a headless host for a test or a tool.
// The host stays installed until the next start() call.
HeadlessHost& start(const Options& options);

// Runs a whole program headless inside this process; returns its exit code.
int run_embedded(void (*entry)(), const Options& options);

}  // namespace headless
