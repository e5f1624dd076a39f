// SPDX-License-Identifier: GPL-2.0-or-later
// A program of a test held at a chosen point of a save, in a process of its
// own (fork): its host stops at the commit of a written file (all bytes
// written, not yet renamed) and, when asked, just after a scratch file is
// made, tells the test, and goes on when the test says so. Races between
// two programs are played so in every order, and kills land where wanted.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>

#include "hosts/headless/headless_host.h"
#include "pc/host.h"

namespace test_support {

class PausingHost : public headless::HeadlessHost {
public:
    PausingHost(int tell, int wait, bool pause_at_create)
        : headless::HeadlessHost(options()), tell_(tell), wait_(wait), pause_at_create_(pause_at_create) {}
    bool commit_file(std::FILE* file, bool* disk_full) override {
        bool ok = headless::HeadlessHost::commit_file(file, disk_full);
        pause('c');
        return ok;
    }
    std::FILE* open_regular_file(const std::string& path, FileOpen how, bool* denied) override {
        std::FILE* f = headless::HeadlessHost::open_regular_file(path, how, denied);
        if (f && how == FileOpen::create_new && pause_at_create_) pause('o');
        return f;
    }

private:
    static headless::Options options() {
        headless::Options o;
        o.embedded = true;
        o.transcript_in_memory = true;
        return o;
    }
    void pause(char point) {
        if (write(tell_, &point, 1) != 1) _exit(3);
        char go = 0;
        if (read(wait_, &go, 1) != 1) _exit(4);
    }
    int tell_, wait_;
    bool pause_at_create_;
};

struct HeldProgram {
    pid_t pid = -1;
    int tell = -1;  // the program's "I am at point X"
    int go = -1;    // the test's "go on"

    // The point it stopped at ('c' commit, 'o' scratch made), or 0 when it ended instead.
    char next_stop() const {
        char point = 0;
        return read(tell, &point, 1) == 1 ? point : 0;
    }
    void go_on() const {
        char c = 'g';
        ASSERT_EQ(write(go, &c, 1), 1);
    }
    // Its exit code, or minus the signal that ended it.
    int exit_code() {
        int status = 0;
        waitpid(pid, &status, 0);
        close(tell);
        close(go);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    void kill_now() const { kill(pid, SIGKILL); }
};

// Forks a process that runs body and exits with what it returns. body sets
// up its machine first and then calls hold() to put the pausing host in.
inline HeldProgram start_held(const std::function<int(const std::function<void()>& hold)>& body,
                              bool pause_at_create = false) {
    int to_test[2], to_program[2];
    if (pipe(to_test) != 0 || pipe(to_program) != 0) return {};
    HeldProgram p;
    p.pid = fork();
    if (p.pid == 0) {
        close(to_test[0]);
        close(to_program[1]);
        std::unique_ptr<PausingHost> host;
        auto hold = [&] {
            host = std::make_unique<PausingHost>(to_test[1], to_program[0], pause_at_create);
            pc::set_host(host.get());
        };
        int code = 5;
        try {
            code = body(hold);
        } catch (const pc::ProgramEnded&) {}
        pc::set_host(nullptr);
        _exit(code);
    }
    close(to_test[1]);
    close(to_program[0]);
    p.tell = to_test[0];
    p.go = to_program[1];
    return p;
}

}  // namespace test_support
