// SPDX-License-Identifier: GPL-2.0-or-later
// What the fuzz targets share: a scratch directory of their own, copies of
// the bundled disks in it, and a whole program run headless on a key script.
// The targets run under libFuzzer (clang) and as ordinary tests that replay
// their corpora (replay_main.cpp), so every reader is checked by both
// compilers' sanitizers.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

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

// Copies a bundled disk's files into dir (replacing what is there).
inline void copy_disk(const char* disk, const fs::path& dir) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(bundled(disk)))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
}

inline void write_file(const fs::path& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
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
