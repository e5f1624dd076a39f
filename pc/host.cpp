#include "pc/host.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc/machine_reset.h"
#include "pc/trace.h"

namespace pc {
namespace {
Host* current_host = nullptr;
}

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

void wait(WaitReason why) {
    if (current_host) current_host->pump(why);
}

void exit_program(int exit_code) {
    trace("exit " + std::to_string(exit_code));
    trace_flush();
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
