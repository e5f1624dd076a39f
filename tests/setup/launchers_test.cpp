// SPDX-License-Identifier: GPL-2.0-or-later
// The launchers: the batch-file text, and the POSIX scripts that start the
// game and the editor from whatever directory they are run in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "setup/launchers.h"
#include "tests/setup/korvset_run.h"

namespace {

using namespace setup_test;

TEST(BatchFileText, DriveDirectoryAndProgram) {
    struct Case {
        char drive;
        const char* directory;
        const char* program;
        const char* text;
    } cases[] = {
        {'C', "GAMES\\MAPS", "korvplay", "C:\r\ncd \\GAMES\\MAPS\r\nkorvplay\r\n"},
        {'C', "GAMES\\MAPS", "quizmake", "C:\r\ncd \\GAMES\\MAPS\r\nquizmake\r\n"},
        {'C', "", "korvplay", "C:\r\ncd \\\r\nkorvplay\r\n"},  // the root directory
        {'A', "", "quizmake", "A:\r\ncd \\\r\nquizmake\r\n"},
    };
    for (const auto& c : cases) {
        char out[128];
        int length = batch_file_text(c.drive, c.directory, c.program, out, sizeof out);
        EXPECT_EQ(std::string(out, length > 0 ? length : 0), c.text) << c.directory;
    }
    char small[8];
    EXPECT_EQ(batch_file_text('C', "GAMES", "korvplay", small, sizeof small), -1);
}

TEST(LauncherScriptText, QuotesTheDirectory) {
    char out[256];
    int length = launcher_script_text("/home/o'neil/games", "korvplay", out, sizeof out);
    EXPECT_EQ(std::string(out, length > 0 ? length : 0),
              "#!/bin/sh\ncd '/home/o'\\''neil/games' || exit 1\nexec ./korvplay \"$@\"\n");
    length = launcher_script_text("/home/ann/.local/share/korvanto/master", "/usr/bin/korvplay", out, sizeof out);
    EXPECT_EQ(std::string(out, length > 0 ? length : 0),
              "#!/bin/sh\ncd '/home/ann/.local/share/korvanto/master' || exit 1\nexec '/usr/bin/korvplay' \"$@\"\n");
    char small[24];
    EXPECT_EQ(launcher_script_text("/home/games", "korvplay", small, sizeof small), -1);
}

// Fake programs that tell where they were started and with what.
const char fake_program[] = "#!/bin/sh\n{ pwd; echo \"$0\"; for a in \"$@\"; do echo \"[$a]\"; done; } > ran.txt\n";

class Launchers : public ::testing::TestWithParam<const char*> {};

TEST_P(Launchers, StartTheGameFromAnotherDirectory) {
    ScratchDir scratch;
    fs::path game = scratch.path() / GetParam();
    fs::path elsewhere = scratch.path() / "elsewhere";
    fs::create_directories(game);
    fs::create_directories(elsewhere);
    for (const char* program : {"korvplay", "quizmake"}) {
        write_bytes(game / program, fake_program);
        fs::permissions(game / program, fs::perms::owner_all, fs::perm_options::add);
    }
    ASSERT_EQ(run_korvset(game, "A:{Esc}").exit_code, 0);

    struct Case {
        const char* launcher;
        const char* program;
    } cases[] = {{"korvrun", "./korvplay"}, {"quizrun", "./quizmake"}};
    for (const auto& c : cases) {
        fs::path launcher = game / c.launcher;
        struct stat info {};
        ASSERT_EQ(stat(launcher.c_str(), &info), 0) << c.launcher;
        EXPECT_TRUE(info.st_mode & S_IXUSR) << c.launcher << " has the run bit";
        fs::remove(game / "ran.txt");
        ProcessResult p = run_in(elsewhere, launcher.string(), {"one", "two words"});
        EXPECT_EQ(p.exit_code, 0) << c.launcher;
        EXPECT_EQ(read_bytes(game / "ran.txt"),
                  fs::canonical(game).string() + "\n" + c.program + "\n[one]\n[two words]\n")
            << c.launcher;
    }
    // Nothing in the directory's name was run by the shell.
    EXPECT_FALSE(fs::exists(elsewhere / "pwned"));
    EXPECT_FALSE(fs::exists(game / "pwned"));
    EXPECT_FALSE(fs::exists(scratch.path() / "pwned"));
}

INSTANTIATE_TEST_SUITE_P(GameDirectories, Launchers,
                         ::testing::Values("game", "it's a game", "$(touch pwned) `touch pwned` \"; touch pwned",
                                           "a\\b ' '' \\' \nnew line $HOME *"));

}  // namespace
