// SPDX-License-Identifier: GPL-2.0-or-later
// The web host: the virtual PC in a browser page. The screen goes into a
// canvas, keys come from the page's keyboard handlers, the speaker sounds
// through Web Audio, and the time of day is the browser's.
//
// The programs stay blocking: every wait of the virtual PC comes here, and
// when the program has to wait (or has run for a while without waiting) the
// host gives the browser its turn by suspending the program (Asyncify).
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "hosts/common/host_files.h"
#include "pc/host.h"
#include "pc/sleep_choice.h"

namespace web_host {

// The disks as the page lays them out in the browser's file system. The
// master disk is drive C's current directory, so that define.kvd's
// "..\pictures\" and "..\questions\" name the other two.
constexpr const char* master_directory = "/korvanto/master";

// True for a path in one of the folders the browser keeps between visits
// (the master and the question disk): only there are files made, since a
// file made elsewhere would be gone after a reload.
bool kept_by_browser(const std::string& host_path);

struct Options {
    bool transcript = false;  // hand the transcript lines to the page (test runs)
};

class WebHost : public host::PosixFilesHost {
public:
    explicit WebHost(const Options& options);
    void pump(pc::WaitReason why) override;
    uint64_t time_of_day_ms() override { return start_of_day_ms_ + elapsed_ms(); }
    uint64_t stamp_hundredths() override { return elapsed_ms() / 10; }
    void finish(int exit_code) override;
    // The picture disk is fetched after the first frame: a program that reads
    // it sooner waits here until it has come.
    bool file_wanted(const std::string& host_path) override;
    // Files are made and written only where the browser keeps them: a save
    // anywhere else fails as on a write-protected disk (the editor asks for
    // its disk again) and the page says why, once a folder.
    std::FILE* open_regular_file(const std::string& host_path, FileOpen how, bool* denied) override;
    void report_file_problem(const std::string& line) override;

private:
    uint64_t elapsed_ms() const;
    void take_keys();
    void run_timer_until(double now_ms);
    void pass_speaker_changes();
    void pass_events(double now_ms);
    void catch_up(double now_ms);
    void present(double now_ms);
    double key_sleep_ms(pc::SleepChoice choice, double now_ms) const;

    Options options_;
    double start_ms_ = 0;  // the page's clock when the program started
    uint64_t start_of_day_ms_ = 0;
    uint64_t timer_clocks_run_ = 0;  // PIT clocks run from the page's clock so far

    double last_yield_ms_ = 0;
    std::vector<uint8_t> rgba_;

    std::set<std::string> refused_folders_;  // folders the page was told about
    pc::WaitWatch wait_watch_;
    pc::PresentWatch present_watch_;
};

}  // namespace web_host
