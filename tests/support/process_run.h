// SPDX-License-Identifier: GPL-2.0-or-later
// The one way the tests run a program of the build as a user would: in a
// directory of its own, with its arguments, its standard output and error
// output kept, and a time after which it is killed.
#pragma once
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/files.h"

namespace test_support {

struct ProcessRun {
    int exit_code = -1;  // -1: killed after the time limit, or it did not start
    std::string output;  // standard output
    std::string errors;  // standard error output
};

struct ProcessOptions {
    int seconds = 60;           // killed after this long
    long file_size_limit = -1;  // a disk that fills up after this many bytes of a file (EFBIG)
    bool no_input = false;      // standard input from /dev/null
    // Environment variables set for the program (NAME=VALUE), and removed (NAME).
    std::vector<std::string> set_environment, unset_environment;
};

// Runs program with args in dir. Its two outputs go through files beside
// dir (removed afterwards), so that dir holds only what the program wrote.
inline ProcessRun run_process(const std::filesystem::path& dir, const std::string& program,
                              const std::vector<std::string>& args, const ProcessOptions& options = {}) {
    namespace fs = std::filesystem;
    fs::path out_file = dir.parent_path() / (dir.filename().string() + ".stdout");
    fs::path err_file = dir.parent_path() / (dir.filename().string() + ".stderr");
    ProcessRun result;
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        FILE* out = std::fopen(out_file.c_str(), "wb");
        FILE* err = std::fopen(err_file.c_str(), "wb");
        if (!out || !err) _exit(126);
        dup2(fileno(out), 1);
        dup2(fileno(err), 2);
        if (options.no_input) {
            FILE* in = std::fopen("/dev/null", "rb");
            if (!in) _exit(126);
            dup2(fileno(in), 0);
        }
        for (const std::string& e : options.set_environment) putenv(const_cast<char*>(e.c_str()));
        for (const std::string& name : options.unset_environment) unsetenv(name.c_str());
        if (options.file_size_limit >= 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{static_cast<rlim_t>(options.file_size_limit), static_cast<rlim_t>(options.file_size_limit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.seconds);
    int status = 0;
    while (pid > 0) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
            break;
        }
        if (done < 0 || std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.output = read_bytes(out_file);
    result.errors = read_bytes(err_file);
    std::error_code ec;
    fs::remove(out_file, ec);
    fs::remove(err_file, ec);
    return result;
}

// The path of a program of the build.
inline std::string built_program(const char* name) { return (std::filesystem::path(KORV_BINARY_DIR) / name).string(); }

}  // namespace test_support
