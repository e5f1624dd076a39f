// SPDX-License-Identifier: GPL-2.0-or-later
// What the programs print for --help, --version and --print-config, and the
// man pages made from --help.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/files.h"
#include "tests/support/process_run.h"

namespace fs = std::filesystem;

namespace {

// What the program prints on its standard output for this argument.
std::string output_of(const char* name, const std::string& argument, const test_support::ProcessOptions& options = {}) {
    return test_support::run_process(test_support::scratch_directory("program_help"), test_support::built_program(name),
                                     {argument}, options)
        .output;
}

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
        std::string help = output_of(c.name, "--help");
        for (const char* wanted : {"--headless", "--fullscreen", "--mute", "--print-config", "--version", "Alt+Enter",
                                   "F12", "Alt-S", "korvanto.conf", c.how})
            EXPECT_NE(help.find(wanted), std::string::npos) << c.name << " --help lacks " << wanted;
    }
    std::string game = output_of("korvplay", "--help");
    for (const char* wanted : {"Esc leaves the journeys.", "N S E W", "Question game:"})
        EXPECT_NE(game.find(wanted), std::string::npos) << wanted;
}

TEST(ProgramHelp, VersionNamesTheLicenceAndTheBuild) {
    std::string version = output_of("korvplay", "--version");
    EXPECT_EQ(version.rfind("korvplay (Korvanto) 1.", 0), 0u) << version;
    EXPECT_NE(version.find("GPL-2.0-or-later"), std::string::npos);
    EXPECT_NE(version.find("Built with "), std::string::npos);
    EXPECT_NE(version.find("SDL "), std::string::npos);
}

TEST(ProgramHelp, PrintConfigNamesTheSettingsFile) {
#ifdef _WIN32
    GTEST_SKIP() << "the XDG places of POSIX desktops; Windows keeps %APPDATA%\\korvanto (windows_files_windows_test)";
#endif
    EXPECT_EQ(output_of("quizmake", "--print-config", {.set_environment = {"XDG_CONFIG_HOME=/x/cfg"}}),
              "/x/cfg/korvanto/korvanto.conf\n");
    EXPECT_EQ(output_of("korvset", "--print-config",
                        {.set_environment = {"HOME=/home/ann"}, .unset_environment = {"XDG_CONFIG_HOME"}}),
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
        std::istringstream help(output_of(name.c_str(), "--help"));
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
