// SPDX-License-Identifier: GPL-2.0-or-later
// What the fuzz targets share: a scratch directory of their own, copies of
// the bundled disks in it, and a whole program run headless on a key script.
// The targets run under libFuzzer (clang) and as ordinary tests that replay
// their corpora (replay_main.cpp), so every reader is checked by both
// compilers' sanitizers.
#pragma once
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "pc/host.h"

namespace fuzz_support {

namespace fs = std::filesystem;

inline fs::path& scratch_root() {
    static fs::path root;
    return root;
}

inline void remove_scratch() {
    std::error_code ec;
    if (!scratch_root().empty()) fs::remove_all(scratch_root(), ec);
}

// A fresh directory for this process, removed at its end.
inline fs::path make_scratch(const char* what) {
    std::string pattern = (fs::temp_directory_path() / (std::string("korv_fuzz_") + what + "_XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    scratch_root() = pattern;
    std::atexit(remove_scratch);
    return scratch_root();
}

inline fs::path bundled(const char* disk) { return fs::path(KORV_SOURCE_DIR) / "data" / disk; }

// A file system call interrupted by a signal (libFuzzer's timer, every
// second) is made again: the harness must not stop where the programs go on.
inline void retried(const std::function<void(std::error_code&)>& call) {
    std::error_code ec;
    for (int tries = 0; tries < 100; ++tries) {
        ec.clear();
        call(ec);
        if (ec != std::errc::interrupted) break;
    }
    if (ec) {
        std::fprintf(stderr, "fuzz harness: %s\n", ec.message().c_str());
        std::abort();
    }
}

// Copies a bundled disk's files into dir (replacing what is there).
inline void copy_disk(const char* disk, const fs::path& dir) {
    retried([&](std::error_code& ec) {
        fs::remove_all(dir, ec);
        if (ec == std::errc::no_such_file_or_directory) ec.clear();
    });
    retried([&](std::error_code& ec) { fs::create_directories(dir, ec); });
    for (const auto& entry : fs::directory_iterator(bundled(disk)))
        if (entry.is_regular_file())
            retried([&](std::error_code& ec) {
                fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing, ec);
            });
}

// Corpus directories and files named on the command line, made absolute
// before a target changes its directory: libFuzzer reads and writes them
// later, by the names it was given. Flags with a path (-artifact_prefix=,
// -exact_artifact_path=, -dict=...) likewise.
inline void keep_paths(int* argc, char*** argv) {
    static std::vector<std::string> kept;
    kept.reserve(static_cast<size_t>(*argc));
    for (int i = 1; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        std::string prefix;
        if (!arg.empty() && arg[0] == '-') {
            size_t eq = arg.find('=');
            static const char* const path_flags[] = {"-artifact_prefix", "-exact_artifact_path", "-dict",
                                                     "-features_dir", "-merge_control_file"};
            bool is_path = false;
            for (const char* f : path_flags) is_path = is_path || arg.compare(0, eq, f) == 0;
            if (eq == std::string::npos || !is_path) continue;
            prefix = arg.substr(0, eq + 1);
            arg = arg.substr(eq + 1);
        }
        if (arg.empty() || arg[0] == '/') continue;
        std::error_code ec;
        std::string absolute = fs::absolute(arg, ec).string();
        // A prefix ending in "/" names a folder: it keeps its slash.
        if (!arg.empty() && arg.back() == '/' && (absolute.empty() || absolute.back() != '/')) absolute += '/';
        kept.push_back(prefix + absolute);
        (*argv)[i] = kept.back().data();
    }
}

inline void write_file(const fs::path& path, const uint8_t* data, size_t size) {
    std::FILE* f = nullptr;
    for (int tries = 0; !f && tries < 100; ++tries) {
        f = std::fopen(path.c_str(), "wb");
        if (!f && errno != EINTR) break;
    }
    if (!f) std::abort();
    size_t done = 0;
    while (done < size) {
        size_t n = std::fwrite(data + done, 1, size - done, f);
        if (n == 0 && errno != EINTR) break;
        done += n;
    }
    std::fclose(f);
}

// Runs a program's main procedure headless in the current directory, the
// transcript off; returns its exit code.
inline int run_headless(void (*entry)(), const std::string& keys, const std::string& start_time = "") {
    headless::Options o;
    o.keys = keys;
    if (!start_time.empty()) o.start_time = start_time;
    return headless::run_embedded(entry, o);
}

}  // namespace fuzz_support
