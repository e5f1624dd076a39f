// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the screen aloud in the window.
#include "programs/read_aloud.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "pc/trace.h"

namespace host {

bool is_screen_event(const std::string& transcript_line) {
    size_t space = transcript_line.find(' ');
    if (space == std::string::npos) return false;
    const char* event = transcript_line.c_str() + space + 1;
    for (const char* kind : {"text ", "mode ", "picture ", "key "})
        if (std::strncmp(event, kind, std::strlen(kind)) == 0) return true;
    return false;
}

void ReadAloud::line(const std::string& transcript_line, uint64_t now_ms) {
    if (!is_screen_event(transcript_line)) return;
    // What fell due before the line is said before it, as it was in time.
    run_until(now_ms);
    region_.event(std::string_view(transcript_line).substr(transcript_line.find(' ') + 1), now_ms);
    say_what_was_announced();
}

void ReadAloud::run_until(uint64_t now_ms) {
    region_.run_until(now_ms);
    say_what_was_announced();
}

void ReadAloud::say_what_was_announced() {
    // Only the newest is said: each cuts off the one before, and the screen
    // has moved on from those.
    std::vector<std::string> said = region_.take();
    if (!said.empty()) speech_->say(said.back());
}

namespace {

// The lines the program made, waiting for the reader's thread, with the time
// each came. Made once and never destroyed: the thread waits on them until
// the process is gone (a destroyed condition would hold up the exit).
struct Waiting {
    std::mutex lock;
    std::condition_variable woken;
    std::deque<std::pair<std::string, uint64_t>> lines;
};
Waiting* waiting = nullptr;

uint64_t now_ms() {
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

void on_trace_line(const std::string& line) {
    if (!is_screen_event(line)) return;
    uint64_t now = now_ms();
    {
        std::lock_guard<std::mutex> hold(waiting->lock);
        waiting->lines.emplace_back(line, now);
    }
    waiting->woken.notify_one();
}

// Writes each utterance to KORVANTO_READ_ALOUD_LOG as well, a line each (for
// checks: what was said, without listening).
class LoggedSpeech : public Speech {
public:
    LoggedSpeech(std::unique_ptr<Speech> voice, std::FILE* log) : voice_(std::move(voice)), log_(log) {}
    void say(const std::string& text) override {
        if (log_) {
            std::fprintf(log_, "%s\n", text.c_str());
            std::fflush(log_);
        }
        voice_->say(text);
    }

private:
    std::unique_ptr<Speech> voice_;
    std::FILE* log_;
};

[[noreturn]] void read_aloud(std::unique_ptr<Speech> speech) {
    ReadAloud reader(speech.get());
    std::unique_lock<std::mutex> hold(waiting->lock);
    for (;;) {
        uint64_t due = reader.next_due();
        if (waiting->lines.empty()) {
            if (due == records::LiveRegion::nothing_due)
                waiting->woken.wait(hold);
            else
                waiting->woken.wait_for(hold, std::chrono::milliseconds(due > now_ms() ? due - now_ms() : 0));
        }
        std::deque<std::pair<std::string, uint64_t>> lines;
        lines.swap(waiting->lines);
        hold.unlock();
        // Speech may take its time here, off the program's thread.
        for (const auto& [line, at] : lines) reader.line(line, at);
        reader.run_until(now_ms());
        hold.lock();
    }
}

}  // namespace

void start_read_aloud(const char* program) {
    std::string error;
    std::unique_ptr<Speech> voice = open_espeak(&error);
    if (!voice) {
        std::fprintf(stderr, "%s: cannot read aloud: %s; going on without it\n", program, error.c_str());
        return;
    }
    const char* log_path = std::getenv("KORVANTO_READ_ALOUD_LOG");
    std::FILE* log = log_path && *log_path ? std::fopen(log_path, "w") : nullptr;
    auto speech = std::make_unique<LoggedSpeech>(std::move(voice), log);
    now_ms();  // the clock starts before the first line
    waiting = new Waiting;
    // Runs until the process ends.
    std::thread(read_aloud, std::move(speech)).detach();
    pc::trace_observe(on_trace_line);
}

}  // namespace host
