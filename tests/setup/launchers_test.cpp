// SPDX-License-Identifier: GPL-2.0-or-later
// The launchers: the POSIX scripts that start the game and the editor from
// whatever directory they are run in (their text is tested with the hosts',
// the batch file with the virtual PC's).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/setup/korvset_run.h"

namespace {

using namespace setup_test;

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
