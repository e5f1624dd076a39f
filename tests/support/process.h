// SPDX-License-Identifier: GPL-2.0-or-later
// Running a program of the build in tests as a user would: in a directory of
// its own, with its standard output into a file.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace test_support {

// The file of a program of the build ("korvset" is korvset.exe on Windows).
inline std::filesystem::path program_file(const std::string& name) {
#ifdef _WIN32
    return std::filesystem::path(KORV_BINARY_DIR) / (name + ".exe");
#else
    return std::filesystem::path(KORV_BINARY_DIR) / name;
#endif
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
#endif

// Runs program with the arguments in dir, its standard output into out_file
// (and its error output into err_file, when one is given); the exit code, or
// -1 when it could not be started or did not exit.
inline int run_process(const std::filesystem::path& dir, const std::filesystem::path& program,
                       const std::vector<std::string>& args, const std::filesystem::path& out_file,
                       const std::filesystem::path& err_file = {}) {
#ifdef _WIN32
    std::wstring command = quoted_argument(program.wstring());
    for (const std::string& a : args) command += L" " + quoted_argument(std::filesystem::path(a).wstring());
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileW(out_file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return -1;
    HANDLE err = err_file.empty() ? INVALID_HANDLE_VALUE
                                  : CreateFileW(err_file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = out;
    start.hStdError = err != INVALID_HANDLE_VALUE ? err : GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    BOOL started = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, dir.c_str(),
                                  &start, &process);
    CloseHandle(out);
    if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
    if (!started) return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    bool exited = GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return exited ? static_cast<int>(code) : -1;
#else
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        FILE* out = std::fopen(out_file.c_str(), "wb");
        if (!out) _exit(126);
        dup2(fileno(out), 1);
        if (!err_file.empty()) {
            FILE* err = std::fopen(err_file.c_str(), "wb");
            if (!err) _exit(126);
            dup2(fileno(err), 2);
        }
        std::vector<char*> argv;
        std::string path = program.string();
        argv.push_back(path.data());
        std::vector<std::string> copies(args);
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
#endif
}

}  // namespace test_support
