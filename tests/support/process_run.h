// SPDX-License-Identifier: GPL-2.0-or-later
// The one way the tests run a program of the build as a user would: in a
// directory of its own, with its arguments, its standard output and error
// output kept, and a time after which it is killed.
#pragma once
#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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
    long file_size_limit = -1;  // a disk that fills up after this many bytes of a file (EFBIG; POSIX only)
    bool no_input = false;      // standard input from /dev/null
    // Environment variables set for the program (NAME=VALUE), and removed (NAME).
    std::vector<std::string> set_environment, unset_environment;
};

// A program's outputs go to files beside its directory, so that the directory
// holds only what the program wrote.
inline std::filesystem::path output_file(const std::filesystem::path& dir, const char* suffix) {
    return dir.parent_path() / (dir.filename().string() + suffix);
}

// The outputs read into result, and their files removed.
inline void take_outputs(ProcessRun& result, const std::filesystem::path& out_file,
                         const std::filesystem::path& err_file) {
    result.output = read_bytes(out_file);
    result.errors = read_bytes(err_file);
    std::error_code ec;
    std::filesystem::remove(out_file, ec);
    std::filesystem::remove(err_file, ec);
}

#ifdef _WIN32
// One argument as the C runtime splits a command line again: quoted, with the
// backslashes before a quote doubled.
inline std::wstring quoted_argument(const std::wstring& a) {
    std::wstring q = L"\"";
    size_t slashes = 0;
    for (wchar_t c : a) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        q.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        q += c;
    }
    q.append(slashes * 2, L'\\');
    return q + L"\"";
}

// The same on Windows: CreateProcessW with the outputs in files, killed
// after the time limit.
inline ProcessRun run_process(const std::filesystem::path& dir, const std::string& program,
                              const std::vector<std::string>& args, const ProcessOptions& options = {}) {
    namespace fs = std::filesystem;
    const fs::path out_file = output_file(dir, ".stdout"), err_file = output_file(dir, ".stderr");
    ProcessRun result;
    std::wstring command = quoted_argument(fs::path(program).wstring());
    for (const std::string& a : args) command += L" " + quoted_argument(fs::path(a).wstring());
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    auto create = [&](const fs::path& file) {
        return CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE out = create(out_file), err = create(err_file);
    HANDLE in = options.no_input ? CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                               OPEN_EXISTING, 0, nullptr)
                                 : GetStdHandle(STD_INPUT_HANDLE);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = in;
    start.hStdOutput = out;
    start.hStdError = err;
    // The child's environment: this one's, changed as asked for the time of the start.
    std::vector<std::pair<std::wstring, std::wstring>> saved;
    auto change = [&](const std::string& name, const wchar_t* value) {
        std::wstring wide = fs::path(name).wstring();
        std::vector<wchar_t> old(32768);
        DWORD n = GetEnvironmentVariableW(wide.c_str(), old.data(), static_cast<DWORD>(old.size()));
        saved.push_back({wide, n ? std::wstring(old.data(), n) : std::wstring(1, L'\0')});
        SetEnvironmentVariableW(wide.c_str(), value);
    };
    for (const std::string& e : options.set_environment) {
        size_t eq = e.find('=');
        change(e.substr(0, eq), fs::path(e.substr(eq + 1)).c_str());
    }
    for (const std::string& name : options.unset_environment) change(name, nullptr);
    PROCESS_INFORMATION process{};
    BOOL started = out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE &&
                   CreateProcessW(fs::path(program).c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  dir.c_str(), &start, &process);
    for (auto it = saved.rbegin(); it != saved.rend(); ++it)
        SetEnvironmentVariableW(it->first.c_str(), it->second == std::wstring(1, L'\0') ? nullptr : it->second.c_str());
    for (HANDLE h : {out, err})
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (options.no_input && in != INVALID_HANDLE_VALUE) CloseHandle(in);
    if (started) {
        if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(options.seconds) * 1000) == WAIT_OBJECT_0) {
            DWORD code = 0;
            if (GetExitCodeProcess(process.hProcess, &code)) result.exit_code = static_cast<int>(code);
        } else {
            TerminateProcess(process.hProcess, 1);
            WaitForSingleObject(process.hProcess, INFINITE);
        }
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    take_outputs(result, out_file, err_file);
    return result;
}
#else

// Runs program with args in dir. Its two outputs go through files beside
// dir (removed afterwards), so that dir holds only what the program wrote.
inline ProcessRun run_process(const std::filesystem::path& dir, const std::string& program,
                              const std::vector<std::string>& args, const ProcessOptions& options = {}) {
    namespace fs = std::filesystem;
    const fs::path out_file = output_file(dir, ".stdout"), err_file = output_file(dir, ".stderr");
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
    take_outputs(result, out_file, err_file);
    return result;
}

#endif

// The path of a program of the build (korvset.exe on Windows).
inline std::string built_program(const char* name) {
#ifdef _WIN32
    return (std::filesystem::path(KORV_BINARY_DIR) / (std::string(name) + ".exe")).string();
#else
    return (std::filesystem::path(KORV_BINARY_DIR) / name).string();
#endif
}

}  // namespace test_support
