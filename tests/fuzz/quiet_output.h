// SPDX-License-Identifier: GPL-2.0-or-later
// The tools print what they read, and their complaints about bad input, to
// stdout and stderr; while a fuzz input runs both go to /dev/null, so that
// the fuzzer's logs stay readable and small. Sanitizer reports are sent to
// a copy of the real stderr, so a fault found while quiet is still shown.
#pragma once
#include <cstdint>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

extern "C" void __sanitizer_set_report_fd(void* fd) __attribute__((weak));

namespace fuzz_support {

class QuietOutput {
public:
    QuietOutput() {
        static int report_fd = [] {
            int fd = ::dup(2);
            if (__sanitizer_set_report_fd)
                __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(fd)));
            return fd;
        }();
        (void)report_fd;
        std::fflush(stdout);
        std::fflush(stderr);
        saved_out_ = ::dup(1);
        saved_err_ = ::dup(2);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::close(null);
    }
    ~QuietOutput() {
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(saved_out_, 1);
        ::dup2(saved_err_, 2);
        ::close(saved_out_);
        ::close(saved_err_);
    }
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

private:
    int saved_out_ = -1, saved_err_ = -1;
};

}  // namespace fuzz_support
