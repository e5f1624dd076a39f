// SPDX-License-Identifier: GPL-2.0-or-later
// Files of the host in tests, byte for byte.
#pragma once
#include <gtest/gtest.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <stdlib.h>
#endif

namespace test_support {

// The bytes of a file (empty when it cannot be read).
inline std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file with these bytes.
inline void write_bytes(const std::filesystem::path& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}
inline void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    write_bytes(path, bytes.data(), bytes.size());
}
inline void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    write_bytes(path, bytes.data(), bytes.size());
}

// A new directory in the system's temporary folder whose name begins with
// prefix, as mkdtemp makes it; empty when none could be made.
inline std::filesystem::path unique_temp_directory(const std::string& prefix) {
    std::filesystem::path base = std::filesystem::temp_directory_path();
#ifdef _WIN32
    static unsigned next = 0;
    for (int tries = 0; tries < 1000; ++tries) {
        std::filesystem::path dir =
            base / (prefix + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++next));
        std::error_code ec;
        if (std::filesystem::create_directory(dir, ec)) return dir;
    }
    return {};
#else
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    return mkdtemp(name.data()) ? std::filesystem::path(name.data()) : std::filesystem::path();
#endif
}

// An empty directory of the running test's own below the build directory
// (BINARY_DIR/SUITE/TEST): ctest runs tests side by side.
inline std::filesystem::path scratch_directory(const std::string& suite) {
    std::filesystem::path dir = std::filesystem::path(KORV_BINARY_DIR) / suite /
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace test_support
