// SPDX-License-Identifier: GPL-2.0-or-later
// The user's data directory and the names of screenshots.
#ifdef KORV_HAVE_SDL
#include "hosts/sdl/user_files.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

TEST(UserFiles, DataDirectoryFollowsXdg) {
#ifdef _WIN32
    GTEST_SKIP() << "the XDG places of POSIX desktops; Windows keeps %APPDATA%\\korvanto (windows_files_windows_test)";
#endif
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data", "/home/ann", "/data/korvanto"},
        {nullptr, "/home/ann", "/home/ann/.local/share/korvanto"},
        {"", "/home/ann", "/home/ann/.local/share/korvanto"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/korvanto"},  // not absolute: ignored
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdl_host::user_data_directory(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(none)");
}

TEST(UserFiles, ScreenshotsNeverOverwriteEachOther) {
    namespace fs = std::filesystem;
    fs::path dir = test_support::scratch_directory("user_files") / "shots" / "deeper";
    ASSERT_TRUE(sdl_host::make_directories(dir.string()));
    std::time_t when = 1700000000;
    std::string first = sdl_host::screenshot_path(dir.string(), when);
    EXPECT_EQ(fs::path(first).parent_path(), dir);
    EXPECT_EQ(fs::path(first).filename().string().substr(0, 9), "korvanto-");
    EXPECT_EQ(fs::path(first).extension(), ".png");
    std::ofstream(first) << "x";
    std::string second = sdl_host::screenshot_path(dir.string(), when);
    EXPECT_NE(second, first);
    EXPECT_EQ(second.substr(second.size() - 6), "-2.png");
    fs::remove_all(dir.parent_path());
}

}  // namespace
#endif
