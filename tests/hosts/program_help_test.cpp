// SPDX-License-Identifier: GPL-2.0-or-later
// What the programs print for --help, --version and --print-config, and the
// man pages made from --help.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string output_of(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
    return out;
}

std::string program(const char* name) { return (fs::path(KORV_BINARY_DIR) / name).string(); }

TEST(ProgramHelp, EachProgramTellsItsOptionsKeysAndUse) {
    struct Case {
        const char* name;
        const char* how;  // a line only this program's help has
    } cases[] = {
        {"korvplay", "HELP shows where you are and what borders it."},
        {"korvplay-free", "HELP shows where you are and what borders it."},  // the same game
        {"quizmake", "The question editor writes question sets"},
        {"korvset", "Esc saves and leaves."},
    };
    for (const Case& c : cases) {
        std::string help = output_of(program(c.name) + " --help");
        for (const char* wanted : {"--headless", "--fullscreen", "--mute", "--print-config", "--version", "Alt+Enter",
                                   "F12", "Alt-S", "korvanto.conf", c.how})
            EXPECT_NE(help.find(wanted), std::string::npos) << c.name << " --help lacks " << wanted;
    }
    std::string game = output_of(program("korvplay") + " --help");
    for (const char* wanted : {"Esc leaves the journeys.", "N S E W", "Question game:"})
        EXPECT_NE(game.find(wanted), std::string::npos) << wanted;
}

TEST(ProgramHelp, VersionNamesTheLicenceAndTheBuild) {
    std::string version = output_of(program("korvplay") + " --version");
    EXPECT_EQ(version.rfind("korvplay (Korvanto) 1.", 0), 0u) << version;
    EXPECT_NE(version.find("GPL-2.0-or-later"), std::string::npos);
    EXPECT_NE(version.find("Built with "), std::string::npos);
    EXPECT_NE(version.find("SDL "), std::string::npos);
}

TEST(ProgramHelp, PrintConfigNamesTheSettingsFile) {
#ifdef _WIN32
    GTEST_SKIP() << "XDG and HOME set through a POSIX shell; Windows keeps %APPDATA%\\korvanto (windows_places_test)";
#endif
    EXPECT_EQ(output_of("XDG_CONFIG_HOME=/x/cfg " + program("quizmake") + " --print-config"),
              "/x/cfg/korvanto/korvanto.conf\n");
    EXPECT_EQ(output_of("env -u XDG_CONFIG_HOME HOME=/home/ann " + program("korvset") + " --print-config"),
              "/home/ann/.config/korvanto/korvanto.conf\n");
}

TEST(ProgramHelp, ManPagesSayWhatHelpSays) {
#ifdef _WIN32
    GTEST_SKIP() << "man pages are made for the Linux install only";
#endif
    for (const char* page : {"korvplay.6", "korvplay-free.6", "quizmake.6", "korvset.6", "korvtool.1"}) {
        std::ifstream in(fs::path(KORV_BINARY_DIR) / "man" / page);
        ASSERT_TRUE(in) << page << " was not made";
        std::stringstream text;
        text << in.rdbuf();
        std::string man = text.str();
        std::string name = std::string(page).substr(0, std::string(page).find('.'));
        // The title comes first, after the page's comment lines.
        size_t title = 0;
        while (man.compare(title, 3, ".\\\"") == 0) title = man.find('\n', title) + 1;
        EXPECT_EQ(man.compare(title, 4, ".TH "), 0) << page;
        // Every item of --help is an item of the page.
        std::istringstream help(output_of(program(name.c_str()) + " --help"));
        for (std::string line; std::getline(help, line);) {
            if (line.rfind("  --", 0) != 0) continue;
            std::string option = line.substr(2, line.find(' ', 2) - 2);
            std::string escaped;
            for (char ch : option) escaped += ch == '-' ? std::string("\\-") : std::string(1, ch);
            EXPECT_NE(man.find(".B " + escaped), std::string::npos) << page << " lacks " << option;
        }
    }
}

}  // namespace
