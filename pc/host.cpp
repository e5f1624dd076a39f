// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/host.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "pc/machine_reset.h"
#include "pc/rgb.h"
#include "pc/trace.h"
#include "pc/video.h"

namespace pc {
namespace {
Host* current_host = nullptr;
const char* current_program = "korvanto";
}  // namespace

std::FILE* Host::open_regular_file(const std::string& host_path, FileOpen how, bool* denied) {
    return open_checked_file(host_path, how, denied);
}

std::FILE* open_checked_file(const std::string& host_path, Host::FileOpen how, bool* denied) {
    using FileOpen = Host::FileOpen;
    *denied = false;
    std::error_code ec;
    bool exists = std::filesystem::exists(host_path, ec);
    if (how == FileOpen::create_new) {
        // Not even a dangling link may stand where the new file goes.
        if (std::filesystem::exists(std::filesystem::symlink_status(host_path, ec))) return nullptr;
    } else {
        if (exists && !std::filesystem::is_regular_file(host_path, ec)) return nullptr;
        if (!exists && how != FileOpen::create) return nullptr;
    }
    std::FILE* f = std::fopen(host_path.c_str(), how == FileOpen::read         ? "rb"
                                                 : how == FileOpen::read_write ? "r+b"
                                                 : how == FileOpen::create     ? "w+b"
                                                                               : "wx+b");
    if (!f) *denied = errno == EACCES || errno == EROFS || errno == EPERM;
    return f;
}

bool Host::commit_file(std::FILE* file, bool* disk_full) {
    *disk_full = false;
    return std::fflush(file) == 0;
}

void Host::commit_directory(const std::string&) {}

void Host::rename_file(const std::string& from, const std::string& to, std::error_code* ec) {
    std::filesystem::rename(from, to, *ec);
}

bool Host::hold_directory(const std::string&, bool, int* token) {
    *token = -1;
    return true;
}

void Host::release_directory(int) {}

void Host::report_file_problem(const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", current_program, line.c_str());
}

void report_file_problem(const std::string& line) {
    if (current_host)
        current_host->report_file_problem(line);
    else
        std::fprintf(stderr, "%s: %s\n", current_program, line.c_str());
}

void set_program_name(const char* name) { current_program = name && *name ? name : "korvanto"; }
const char* program_name() { return current_program; }

void set_host(Host* h) { current_host = h; }
Host* host() { return current_host; }

bool PollWatch::polled_again(WaitReason why) {
    bool again = why == WaitReason::poll && last_was_poll_ && activity_count() == activity_at_poll_;
    if (why == WaitReason::poll) {
        last_was_poll_ = true;
        activity_at_poll_ = activity_count();
    } else if (why == WaitReason::key) {
        last_was_poll_ = false;
    }
    return again;
}

bool PresentWatch::blink_on(double now_ms) { return static_cast<uint64_t>(now_ms / blink_phase_ms) % 2 == 0; }

bool PresentWatch::changed(double now_ms) const {
    const VideoState& v = video();
    if (!shown_once_ || v.generation != shown_generation_) return true;
    return blink_on(now_ms) != shown_blink_ && screen_blinks(v);
}

void PresentWatch::presented(double now_ms, bool blink) {
    shown_generation_ = video().generation;
    shown_blink_ = blink;
    shown_once_ = true;
    last_present_ms_ = now_ms;
}

double PresentWatch::ms_to_blink_turn(double now_ms) const {
    if (!screen_blinks(video())) return 86400000.0;
    return blink_phase_ms - std::fmod(now_ms, blink_phase_ms);
}

void wait(WaitReason why) {
    if (current_host) current_host->pump(why);
}

void exit_program(int exit_code) {
    trace("exit " + std::to_string(exit_code));
    // A transcript asked for and not written whole is a failed run, whatever the program did.
    std::string problem;
    if (!trace_flush(&problem)) {
        if (current_host) current_host->report_file_problem(problem);
        exit_code = 2;
    }
    std::fflush(stdout);
    if (current_host) current_host->finish(exit_code);
    std::exit(exit_code);
}

void reset_machine() {
    reset_video();
    reset_keyboard();
    reset_timer();
    reset_files();
    reset_console();
    reset_trace();
}

}  // namespace pc
