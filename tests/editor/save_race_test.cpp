// SPDX-License-Identifier: GPL-2.0-or-later
// Two editors saving one set at once, a starting editor's clean-up beside a
// save in progress, and saves killed part way: every set on the disk is one
// editor's whole save, and an editor is told "saved" only when its own bytes
// took the name. Each editor is a process of its own (fork), held by its
// host at a chosen point of its save until the test lets it go on, so that
// every order is played in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "editor/set_files.h"
#include "pc/overlay_drive.h"
#include "tests/editor/editor_machine.h"
#include "tests/support/held_program.h"

namespace {

using namespace editor_test;

using test_support::HeldProgram;

// One editor in a process of its own, saving `records` records filled with
// `fill` as MAPS on the question disk at disk. Its exit code: 0 when
// write_set said saved, 1 when it said failed, 2 on a full disk.
// With layers (an installed game: the user's layer over the installed
// one), disk is the installed tree's root and the set is ..\questions\MAPS.QST.
struct Layers {
    fs::path user, installed;
};

void use_disk(const fs::path& disk, const Layers* layers) {
    if (layers) {
        pc::overlay::mount(layers->user.string(), layers->installed.string(), {"master"}, {});
        std::strcpy(question_path, "..\\questions\\");
    } else {
        pc::map_drive('B', disk.string());
        std::strcpy(question_path, "B:");
    }
}

HeldProgram start_editor(const fs::path& disk, int records, char fill, bool pause_at_create = false,
                         const Layers* layers = nullptr) {
    Layers copy = layers ? *layers : Layers{};
    bool layered = layers != nullptr;
    return test_support::start_held(
        [=](const std::function<void()>& hold) {
            editor_machine();
            hold();
            use_disk(disk, layered ? &copy : nullptr);
            std::memset(set_table, fill, sizeof set_table);
            set_length = static_cast<int16_t>(records);
            int16_t result = write_set("MAPS", 0);
            return result == 1 ? 0 : result < 0 ? 2 : 1;
        },
        pause_at_create);
}

// The set as one editor saved it, whole: its count byte, then its fill.
std::string whole_save(int records, char fill) {
    std::string bytes(static_cast<size_t>(records) * question_record_size, fill);
    bytes[0] = static_cast<char>(records);
    return bytes;
}

std::vector<std::string> scratch_files(const fs::path& disk) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(disk))
        if (pc::is_scratch_name(e.path().filename().c_str())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SaveRace : public ::testing::Test {
protected:
    void SetUp() override {
        editor_machine();
        disk = test_support::scratch_directory("save_race_test") / "q";
        fs::create_directories(disk);
        test_support::write_bytes(disk / "QUESTION.KRV", index_bytes("RACE"));
        test_support::write_bytes(disk / "MAPS.QST", whole_save(3, 'o'));
        pc::map_drive('B', disk.string());
        std::strcpy(question_path, "B:");
    }
    fs::path disk;
};

// Both editors have written their scratch files whole; the renames come in
// either order. Each is told saved (its rename happened), and the set on
// the disk is the last one's, whole: never one editor's records under the
// other's count.
TEST_F(SaveRace, TwoEditorsSavingOneSetEachSaveWhole) {
    struct Case {
        const char* what;
        bool a_first;
    } cases[] = {{"A renames first, B last", true}, {"B renames first, A last", false}};
    for (const auto& c : cases) {
        std::string before = test_support::read_bytes(disk / "MAPS.QST");
        HeldProgram a = start_editor(disk, 19, 'a');
        ASSERT_EQ(a.next_stop(), 'c') << c.what;
        HeldProgram b = start_editor(disk, 20, 'b');
        ASSERT_EQ(b.next_stop(), 'c') << c.what;
        // Two scratch files of their own, each whole.
        EXPECT_EQ(scratch_files(disk), (std::vector<std::string>{"MAPS.$00", "MAPS.$01"})) << c.what;
        EXPECT_TRUE(test_support::read_bytes(disk / "MAPS.$00") == whole_save(19, 'a')) << c.what;
        EXPECT_TRUE(test_support::read_bytes(disk / "MAPS.$01") == whole_save(20, 'b')) << c.what;
        EXPECT_TRUE(test_support::read_bytes(disk / "MAPS.QST") == before) << "nothing renamed yet";
        HeldProgram& first = c.a_first ? a : b;
        HeldProgram& last = c.a_first ? b : a;
        first.go_on();
        EXPECT_EQ(first.exit_code(), 0) << c.what;
        last.go_on();
        EXPECT_EQ(last.exit_code(), 0) << c.what;
        EXPECT_TRUE(test_support::read_bytes(disk / "MAPS.QST") ==
                    (c.a_first ? whole_save(20, 'b') : whole_save(19, 'a')))
            << c.what;
        EXPECT_TRUE(scratch_files(disk).empty()) << c.what;
    }
}

// The save that loses its scratch file before the rename (another program
// removed it) says it failed, and the set on the disk is the other's, whole.
TEST_F(SaveRace, ASaveWhoseBytesAreGoneIsNotReportedSaved) {
    HeldProgram a = start_editor(disk, 19, 'a');
    ASSERT_EQ(a.next_stop(), 'c');
    HeldProgram b = start_editor(disk, 20, 'b');
    ASSERT_EQ(b.next_stop(), 'c');
    fs::remove(disk / "MAPS.$00");  // A's own bytes
    b.go_on();
    EXPECT_EQ(b.exit_code(), 0);
    a.go_on();
    EXPECT_EQ(a.exit_code(), 1) << "A's bytes never took the name";
    EXPECT_TRUE(test_support::read_bytes(disk / "MAPS.QST") == whole_save(20, 'b'));
}

// An editor starting while another saves: its clean-up leaves the scratch
// file of the save in progress (the save then ends saved) and removes
// leftovers only once no program writes there.
TEST_F(SaveRace, AStartingEditorsCleanUpLeavesASaveInProgress) {
    test_support::write_bytes(disk / "MAPS.$07", "left by an editor killed long ago");
    for (bool made_only : {true, false}) {  // held just after its scratch file is made, and at its commit
        HeldProgram a = start_editor(disk, 19, 'a', made_only);
        ASSERT_EQ(a.next_stop(), made_only ? 'o' : 'c');
        remove_leftover_saves();  // the starting editor's clean-up, in this process
        EXPECT_EQ(scratch_files(disk), (std::vector<std::string>{"MAPS.$00", "MAPS.$07"}));
        a.go_on();
        if (made_only) {
            EXPECT_EQ(a.next_stop(), 'c');
            a.go_on();
        }
        EXPECT_EQ(a.exit_code(), 0);
        EXPECT_TRUE(test_support::read_bytes(disk / "MAPS.QST") == whole_save(19, 'a'));
    }
    remove_leftover_saves();  // nobody saves now: the leftover goes
    EXPECT_TRUE(scratch_files(disk).empty());
}

// A save killed at any point leaves the old set or the new one, whole; the
// next editor's start removes what the killed one left.
TEST_F(SaveRace, ASaveKilledAtAnyPointLeavesTheOldOrTheNewSet) {
    struct Case {
        const char* what;
        bool pause_at_create;
        char kill_at;
    } cases[] = {{"killed with its scratch file just made", true, 'o'},
                 {"killed with its scratch file whole, before the rename", false, 'c'}};
    for (const auto& c : cases) {
        HeldProgram a = start_editor(disk, 19, 'a', c.pause_at_create);
        ASSERT_EQ(a.next_stop(), c.kill_at) << c.what;
        a.kill_now();
        EXPECT_EQ(a.exit_code(), -SIGKILL);
        EXPECT_TRUE(test_support::read_bytes(disk / "MAPS.QST") == whole_save(3, 'o')) << c.what;
        remove_leftover_saves();
        EXPECT_TRUE(scratch_files(disk).empty()) << c.what;
    }
    // Kills at random moments of saves running one after another.
    std::mt19937 random(24);
    std::string old_set = whole_save(3, 'o');
    for (int round = 0; round < 40; ++round) {
        int to_test[2];
        ASSERT_EQ(pipe(to_test), 0);
        pid_t pid = fork();
        if (pid == 0) {
            close(to_test[0]);
            editor_machine();
            pc::map_drive('B', disk.string());
            std::strcpy(question_path, "B:");
            for (int n = 0;; ++n) {
                char fill = n % 2 ? 'x' : 'y';
                std::memset(set_table, fill, sizeof set_table);
                set_length = static_cast<int16_t>(fill == 'x' ? 20 : 7);
                if (n == 0 && write(to_test[1], "s", 1) != 1) _exit(3);
                write_set("MAPS", 0);
            }
        }
        close(to_test[1]);
        char started = 0;
        ASSERT_EQ(read(to_test[0], &started, 1), 1);
        close(to_test[0]);
        usleep(std::uniform_int_distribution<int>(0, 4000)(random));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        std::string now = test_support::read_bytes(disk / "MAPS.QST");
        EXPECT_TRUE(now == old_set || now == whole_save(20, 'x') || now == whole_save(7, 'y'))
            << "round " << round << ": " << now.size() << " bytes, count " << (now.empty() ? -1 : now[0]);
        remove_leftover_saves();
        EXPECT_TRUE(scratch_files(disk).empty()) << "round " << round;
    }
}

// The same race on an installed game: the two saves go to the user's
// layer, each whole, and the installed set stays as it was.
TEST_F(SaveRace, TwoEditorsOnTheInstalledGame) {
    fs::path root = test_support::scratch_directory("save_race_layers");
    Layers layers{root / "user", root / "share"};
    fs::create_directories(layers.installed / "master");
    fs::create_directories(layers.installed / "questions");
    test_support::write_bytes(layers.installed / "questions" / "QUESTION.KRV", index_bytes("BUNDLED"));
    test_support::write_bytes(layers.installed / "questions" / "MAPS.QST", whole_save(3, 'o'));
    fs::path mine = layers.user / "questions";
    HeldProgram a = start_editor(root, 19, 'a', false, &layers);
    ASSERT_EQ(a.next_stop(), 'c');
    HeldProgram b = start_editor(root, 20, 'b', false, &layers);
    ASSERT_EQ(b.next_stop(), 'c');
    EXPECT_EQ(scratch_files(mine), (std::vector<std::string>{"MAPS.$00", "MAPS.$01"}));
    // A third editor starting now leaves both saves be.
    use_disk(root, &layers);
    remove_leftover_saves();
    EXPECT_EQ(scratch_files(mine).size(), 2u);
    b.go_on();
    EXPECT_EQ(b.exit_code(), 0);
    a.go_on();
    EXPECT_EQ(a.exit_code(), 0);
    EXPECT_TRUE(test_support::read_bytes(mine / "MAPS.QST") == whole_save(19, 'a'));
    EXPECT_TRUE(test_support::read_bytes(layers.installed / "questions" / "MAPS.QST") == whole_save(3, 'o'));
    EXPECT_TRUE(scratch_files(mine).empty());
    pc::overlay::unmount();
}

}  // namespace
