// SPDX-License-Identifier: GPL-2.0-or-later
// The window's settings file: its defaults, what each line may say, and the
// warnings for lines that cannot be used.
#include "hosts/common/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

TEST(ConfigFile, PathFollowsXdgConfigHome) {
#ifdef _WIN32
    GTEST_SKIP() << "the XDG places of POSIX desktops; Windows keeps %APPDATA%\\korvanto (windows_places_test)";
#endif
    EXPECT_EQ(host::config_file_path("/x/cfg", "/home/ann"), "/x/cfg/korvanto/korvanto.conf");
    EXPECT_EQ(host::config_file_path(nullptr, "/home/ann"), "/home/ann/.config/korvanto/korvanto.conf");
    EXPECT_EQ(host::config_file_path("relative", "/home/ann"), "/home/ann/.config/korvanto/korvanto.conf");
    EXPECT_EQ(host::config_file_path(nullptr, nullptr), "");
}

TEST(ConfigFile, TheDefaultTextReadsAsTheDefaults) {
    host::WindowSettings read;
    read.scale = 7, read.volume = 1, read.mute = true, read.fullscreen = true, read.screenshots = "x";
    std::vector<std::string> warnings;
    host::parse_config(host::default_config_text(), "k.conf", &read, &warnings);
    host::WindowSettings defaults;
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(read.scale, defaults.scale);
    EXPECT_EQ(read.volume, defaults.volume);
    EXPECT_EQ(read.mute, defaults.mute);
    EXPECT_EQ(read.fullscreen, defaults.fullscreen);
    EXPECT_EQ(read.screenshots, "");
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
        "screenshots = /tmp/shots\n",
        "k.conf", &s, &warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "k.conf:3: bad value for volume: 999");  // the line is named, the rest still read
    EXPECT_EQ(s.scale, 3);
    EXPECT_EQ(s.volume, 80);
    EXPECT_TRUE(s.mute);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.screenshots, "/tmp/shots");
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

}  // namespace
