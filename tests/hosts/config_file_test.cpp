// SPDX-License-Identifier: GPL-2.0-or-later
// The window's settings file: its defaults, what each line may say, and the
// warnings for lines that cannot be used.
#include "hosts/common/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(ConfigFile, PathFollowsXdgConfigHome) {
#ifdef _WIN32
    GTEST_SKIP() << "the XDG places of POSIX desktops; Windows keeps %APPDATA%\\korvanto (windows_files_windows_test)";
#endif
    EXPECT_EQ(host::config_file_path("/x/cfg", "/home/ann"), "/x/cfg/korvanto/korvanto.conf");
    EXPECT_EQ(host::config_file_path(nullptr, "/home/ann"), "/home/ann/.config/korvanto/korvanto.conf");
    EXPECT_EQ(host::config_file_path("relative", "/home/ann"), "/home/ann/.config/korvanto/korvanto.conf");
    EXPECT_EQ(host::config_file_path(nullptr, nullptr), "");
}

TEST(ConfigFile, TheDefaultTextReadsAsTheDefaults) {
    host::WindowSettings read;
    read.scale = 7, read.volume = 1, read.mute = true, read.fullscreen = true, read.screenshots = "x";
    read.read_aloud = true;
    std::vector<std::string> warnings;
    host::parse_config(host::default_config_text(), "k.conf", &read, &warnings);
    host::WindowSettings defaults;
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(read.scale, defaults.scale);
    EXPECT_EQ(read.volume, defaults.volume);
    EXPECT_EQ(read.mute, defaults.mute);
    EXPECT_EQ(read.fullscreen, defaults.fullscreen);
    EXPECT_EQ(read.screenshots, "");
    EXPECT_EQ(read.read_aloud, defaults.read_aloud);
}

TEST(ConfigFile, EachLineSetsOrWarns) {
    struct Case {
        const char* line;
        const char* warning;  // "" for none
    } cases[] = {
        {"scale = 3", ""},
        {"  Volume=80  ", ""},
        {"mute = yes", ""},
        {"fullscreen = On", ""},
        {"screenshots = /tmp/shots", ""},
        {"; a comment", ""},
        {"[korvanto]", ""},
        {"scale = 17", "k.conf:1: bad value for scale: 17"},
        {"volume = loud", "k.conf:1: bad value for volume: loud"},
        {"mute = perhaps", "k.conf:1: bad value for mute: perhaps"},
        {"colour = red", "k.conf:1: unknown setting colour"},
        {"just words", "k.conf:1: not a setting (name = value): just words"},
        {"[sound]", "k.conf:1: unknown section [sound]"},
        {"read-aloud = yes", ""},
        {"read-aloud = loudly", "k.conf:1: bad value for read-aloud: loudly"},
    };
    for (const Case& c : cases) {
        host::WindowSettings s;
        std::vector<std::string> warnings;
        host::parse_config(c.line, "k.conf", &s, &warnings);
        if (*c.warning) {
            ASSERT_EQ(warnings.size(), 1u) << c.line;
            EXPECT_EQ(warnings[0], c.warning);
        } else {
            EXPECT_TRUE(warnings.empty()) << c.line << ": " << warnings.front();
        }
    }
    host::WindowSettings s;
    std::vector<std::string> warnings;
    host::parse_config(
        "# settings\nscale = 3\nvolume = 999\nvolume = 80\nmute = yes\nfullscreen = on\n"
        "screenshots = /tmp/shots\nread-aloud = yes\n",
        "k.conf", &s, &warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "k.conf:3: bad value for volume: 999");  // the line is named, the rest still read
    EXPECT_EQ(s.scale, 3);
    EXPECT_EQ(s.volume, 80);
    EXPECT_TRUE(s.mute);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.screenshots, "/tmp/shots");
    EXPECT_TRUE(s.read_aloud);
}

TEST(ConfigFile, TheFirstLoadWritesTheDefaultsAndLaterLoadsReadThem) {
    fs::path dir = fs::path(KORV_BINARY_DIR) / "config_file_test";
    fs::remove_all(dir);
    std::string path = (dir / "korvanto" / "korvanto.conf").string();
    host::WindowSettings s;
    std::vector<std::string> warnings;
    host::load_config(path, &s, &warnings);
    {
        // Closed before the file is written again (Windows cannot remove an open file).
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), host::default_config_text());
    }
    std::ofstream(path) << "scale = 2\n";
    host::load_config(path, &s, &warnings);
    EXPECT_EQ(s.scale, 2);
    EXPECT_TRUE(warnings.empty());
    fs::remove_all(dir);
}

// FIFOs and links are made here with POSIX calls: a Linux test only.
#ifndef _WIN32
// Whatever stands where the settings file should be, a windowed start goes
// on at once with the defaults and at most one short warning, and nothing
// is written unless nothing at all has the name.
TEST(ConfigFile, WhateverHasItsNameIsReadSafely) {
    fs::path dir = fs::path(KORV_BINARY_DIR) / "config_file_test_cases";
    fs::path elsewhere = dir / "elsewhere.conf";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        int scale;                // what the settings say afterwards
        size_t warnings;          // how many warnings
        const char* warning_has;  // a part of the warning, or null
        bool defaults_written;    // the path holds the defaults afterwards
    } cases[] = {
        {"nothing: the defaults are written", [](const fs::path&) {}, 0, 0, nullptr, true},
        {"a FIFO is not waited on", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, 0, 1, "not a regular file",
         false},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, 0, 1, "not a regular file", false},
        {"a sparse 1 GiB file is not read",
         [](const fs::path& p) {
             std::ofstream(p) << "scale = 3\n";
             fs::resize_file(p, 1ull << 30);
         },
         0, 1, "larger than 64 KiB", false},
        {"a dangling link: nothing written where it points",
         [&](const fs::path& p) { fs::create_symlink(elsewhere, p); }, 0, 1, "cannot read", false},
        {"a link to a settings file is read",
         [&](const fs::path& p) {
             std::ofstream(elsewhere) << "scale = 4\n";
             fs::create_symlink(elsewhere, p);
         },
         4, 0, nullptr, false},
        {"a huge line is cut short in the warning",
         [](const fs::path& p) { std::ofstream(p) << "scale = " << std::string(60000, '9') << "\n"; }, 0, 1, "...",
         false},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir / "korvanto");
        fs::path path = dir / "korvanto" / "korvanto.conf";
        c.make(path);
        host::WindowSettings s;
        std::vector<std::string> warnings;
        host::load_config(path.string(), &s, &warnings);
        EXPECT_EQ(s.scale, c.scale) << c.what;
        ASSERT_EQ(warnings.size(), c.warnings) << c.what;
        if (c.warning_has) {
            EXPECT_NE(warnings[0].find(c.warning_has), std::string::npos) << c.what << ": " << warnings[0];
            EXPECT_LT(warnings[0].size(), 200u) << c.what;
        }
        std::error_code ec;
        if (c.defaults_written) {
            std::ifstream in(path);
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_EQ(text.str(), host::default_config_text()) << c.what;
            EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write) << c.what;
        }
        if (std::string(c.what).find("dangling") != std::string::npos) {
            EXPECT_FALSE(fs::exists(elsewhere, ec)) << c.what;
        }
    }
    fs::remove_all(dir);
}
#endif

// A folder made for the settings file is the user's alone; a file in the way
// of the folder leaves the defaults and writes nothing.
TEST(ConfigFile, ItsFoldersArePrivateAndAFileInTheWayIsLeftAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX permission bits; on Windows the folders in the user's profile are the user's";
#endif
    fs::path dir = fs::path(KORV_BINARY_DIR) / "config_file_test_folders";
    fs::remove_all(dir);
    host::WindowSettings s;
    std::vector<std::string> warnings;
    host::load_config((dir / "new" / "korvanto" / "korvanto.conf").string(), &s, &warnings);
    EXPECT_EQ(fs::status(dir / "new" / "korvanto").permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(dir / "new").permissions(), fs::perms::owner_all);
    std::ofstream(dir / "file") << "not a folder";
    host::load_config((dir / "file" / "korvanto" / "korvanto.conf").string(), &s, &warnings);
    EXPECT_TRUE(fs::is_regular_file(dir / "file"));
    EXPECT_EQ(s.scale, 0);
    fs::remove_all(dir);
}

}  // namespace
