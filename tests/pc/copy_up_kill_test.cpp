// SPDX-License-Identifier: GPL-2.0-or-later
// A copy-up of an installed file killed at any point: the user's layer then
// holds the whole copy or none, and the installed file stays in view.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "pc/dos_files.h"
#include "pc/overlay_drive.h"
#include "tests/support/files.h"
#include "tests/support/held_program.h"

namespace {

namespace fs = std::filesystem;

void fresh_pc() {
    headless::Options o;
    o.embedded = true;
    headless::start(o);
}

class CopyUpKill : public ::testing::Test {
protected:
    void SetUp() override {
        root = test_support::scratch_directory("copy_up_kill_test");
        installed = root / "share";
        user = root / "user";
        fs::create_directories(installed / "master");
        fs::create_directories(installed / "questions");
        // Large enough that a kill lands inside the copy now and then.
        std::string bytes(2 << 20, 0);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
        big = bytes;
        test_support::write_bytes(installed / "questions" / "RIVERS.QST", big);
    }
    void mount() const { pc::overlay::mount(user.string(), installed.string(), {"master"}, {}); }
    // Opening the set for writing copies it up (the editor does so before it saves over it).
    static void copy_up() {
        int h = pc::dos_open("..\\questions\\RIVERS.QST", pc::open_write);
        if (h >= 0) pc::dos_close(h);
    }
    // What a reader of the drive sees of the set: the user's whole copy or the installed one.
    void expect_whole_or_none(const std::string& when) const {
        fs::path copy = user / "questions" / "RIVERS.QST";
        if (fs::exists(copy)) {
            EXPECT_TRUE(test_support::read_bytes(copy) == big) << when << ": a partial copy";
        }
    }
    fs::path root, installed, user;
    std::string big;
};

TEST_F(CopyUpKill, KilledBeforeTheRenameLeavesNoCopy) {
    test_support::HeldProgram p = test_support::start_held([this](const std::function<void()>& hold) {
        fresh_pc();
        hold();
        mount();
        copy_up();
        return 0;
    });
    ASSERT_EQ(p.next_stop(), 'c');  // the copy is whole in its scratch file, not yet renamed
    p.kill_now();
    EXPECT_EQ(p.exit_code(), -SIGKILL);
    EXPECT_FALSE(fs::exists(user / "questions" / "RIVERS.QST"));
    mount();
    int h = pc::dos_open("..\\questions\\RIVERS.QST", pc::open_read);
    ASSERT_GE(h, 5) << "the installed set is still in view";
    pc::dos_close(h);
    pc::FindData found;
    EXPECT_EQ(pc::dos_find_first("..\\questions\\*.QST", &found), 0);
    EXPECT_STREQ(found.name, "RIVERS.QST");
    EXPECT_EQ(pc::dos_find_next(&found), -18) << "the scratch file is no set";
    pc::overlay::unmount();
}

TEST_F(CopyUpKill, KilledAtRandomMomentsTheCopyIsWholeOrNone) {
    std::mt19937 random(24);
    for (int round = 0; round < 30; ++round) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        pid_t pid = fork();
        if (pid == 0) {
            close(started[0]);
            fresh_pc();
            mount();
            if (write(started[1], "s", 1) != 1) _exit(3);
            for (;;) {
                std::error_code ec;
                fs::remove(user / "questions" / "RIVERS.QST", ec);
                copy_up();
            }
        }
        close(started[1]);
        char c = 0;
        ASSERT_EQ(read(started[0], &c, 1), 1);
        close(started[0]);
        usleep(std::uniform_int_distribution<int>(0, 20000)(random));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        expect_whole_or_none("round " + std::to_string(round));
    }
}

}  // namespace
