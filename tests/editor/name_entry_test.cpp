// SPDX-License-Identifier: GPL-2.0-or-later
// Typing set names and disk names, and how a set name becomes a file name.
#include "editor/name_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/making_room.h"
#include "editor/set_files.h"
#include "editor_machine.h"
#include "tests/support/test_drives.h"

using namespace editor_test;

TEST(SetNameEntry, WhatIsTypedAndWhatIsKept) {
    struct Case {
        const char* keys;
        const char* name;
        int prompts;
        bool bell;
    } cases[] = {
        {"{Space}{Space}A1{Enter}", "A1", 1, false},
        {"ABCDEFGH{Enter}", "ABCDEFGH", 1, false},
        {"ABCDEFGHI", "ABCDEFGHI", 1, false},  // the ninth ends the entry without RETURN
        {"GEOGRAPHY", "GEOGRAPHY", 1, false},
        {"ABC{Bksp}DEFGHIJ", "ABDEFGHIJ", 1, false},  // nine in all, not ten
        {"ABCDEFGH{Bksp}XY", "ABCDEFGXY", 1, false},
        {"ABCDEFGH {Enter}", "ABCDEFGH ", 1, false},  // a ninth space ends it too
        {"AB{Left}{Left}{Left}CD{Enter}", "CD", 1, false},
        {"A-B.{Enter}", "AB", 1, true},
        {"A B {Enter}", "A B ", 1, false},  // spaces after the first character stay
        {"my_set2{Enter}", "my_set2", 1, false},
        {"{Esc}{Space}{Enter}X{Enter}", "X", 3, false},  // an empty name is asked for again
        {"A{Up}{Enter}", "A", 1, true},
    };
    for (const Case& c : cases) {
        editor_machine(c.keys);
        char name[10] = "";
        ASSERT_TRUE(runs_to_end([&] { enter_set_name(name); })) << c.keys;
        EXPECT_STREQ(name, c.name) << c.keys;
        auto e = events();
        EXPECT_EQ(count_of(e, text_event(0, 2, 3, 0, "Name for these QUESTIONS: ")), c.prompts) << c.keys;
        EXPECT_EQ(has(e, bell_event), c.bell) << c.keys;
    }
}

TEST(SetNameEntry, CharactersAreDrawnFromColumn27AndErasedBack) {
    editor_machine("AB{Bksp}C{Enter}");
    char name[10] = "";
    ASSERT_TRUE(runs_to_end([&] { enter_set_name(name); }));
    expect_in_order(events(), {text_event(27, 2, 3, 0, "A"), text_event(28, 2, 3, 0, "B"), text_event(28, 2, 3, 0, " "),
                               text_event(28, 2, 3, 0, "C")});
}

TEST(TypeSetName, EscapeIsReported) {
    editor_machine("AB{Esc}");
    char name[10] = "";
    int16_t result = 0;
    ASSERT_TRUE(runs_to_end([&] { result = type_set_name(name, 10, 2, 27); }));
    EXPECT_EQ(result, 27);
    EXPECT_STREQ(name, "AB");
}

TEST(DiskNameEntry, FourteenCharactersAreKept) {
    struct Case {
        const char* keys;
        const char* name;
        int result;
        bool bell;
    } cases[] = {
        {"ABCDEFGHIJKLMNOP{Enter}", "ABCDEFGHIJKLMN", 0, false},
        {"AB{Bksp}C{Enter}", "AC", 0, false},
        {"{Bksp}A 1{Enter}", "A 1", 0, false},
        {"A_{Enter}", "A", 0, true},
        {"MAPS{Esc}", "MAPS", 27, false},
    };
    for (const Case& c : cases) {
        editor_machine(c.keys);
        char name[16] = "";
        int16_t result = -1;
        ASSERT_TRUE(runs_to_end([&] { result = enter_disk_name(name, 15, 9, 21); })) << c.keys;
        EXPECT_STREQ(name, c.name) << c.keys;
        EXPECT_EQ(result, c.result) << c.keys;
        EXPECT_EQ(has(events(), bell_event), c.bell) << c.keys;
    }
    // The cursor cell moves on with the characters and back with Backspace.
    editor_machine("AB{Bksp}{Enter}");
    char name[16] = "";
    runs_to_end([&] { enter_disk_name(name, 15, 9, 21); });
    expect_in_order(events(),
                    {text_event(21, 9, 4, 14, " "), text_event(21, 9, 4, 0, "A"), text_event(22, 9, 4, 14, " "),
                     text_event(22, 9, 4, 0, "B"), text_event(23, 9, 4, 14, " "), text_event(23, 9, 4, 0, " "),
                     text_event(22, 9, 4, 14, " ")});
}

TEST(SetFileName, NamesStayInsideTheQuestionDisksLocation) {
    editor_machine();
    std::snprintf(question_path, sizeof question_path, "B:\\SETS\\");
    struct Case {
        const char* name;
        const char* file;  // nullptr: refused
    } cases[] = {
        {"MAPS", "B:\\SETS\\MAPS.QST"},
        {"MAPS  ", "B:\\SETS\\MAPS.QST"},  // trailing spaces are not part of the file name
        {"MY SET", "B:\\SETS\\MY SET.QST"},
        {"my_set2", "B:\\SETS\\my_set2.QST"},
        {"a.b", "B:\\SETS\\a.b.QST"},  // a listed name; no way out of the location
        {"..\\..\\X", nullptr},
        {"..", "B:\\SETS\\...QST"},
        {"a/b", nullptr},
        {"C:X", nullptr},
        {"*", nullptr},
        {"A?", nullptr},
        {"   ", nullptr},
        {"", nullptr},
        {"A\tB", nullptr},
    };
    for (const Case& c : cases) {
        char file[disk_file_name_size] = "";
        bool ok = set_file_name(file, c.name, ".QST");
        EXPECT_EQ(ok, c.file != nullptr) << '"' << c.name << '"';
        if (c.file) {
            EXPECT_STREQ(file, c.file) << c.name;
        }
    }
    question_path[0] = 0;
}

namespace {
std::string asked_about;
long probe_free_space(const std::string& host_dir) {
    asked_about = host_dir;
    return 1234;
}
}  // namespace

TEST(QuestionDiskFreeSpace, AskedWhereTheQuestionDiskLocationLies) {
    editor_machine();
    fs::path start = fs::current_path();
    fs::path mapped = test_support::scratch_directory("name_entry") / "mapped";
    fs::create_directories(mapped / "SETS");
    pc::map_drive('B', mapped.string());
    test_support::answer_on_every_drive(pc::TestDriveAnswers{.probe = probe_free_space});
    struct Case {
        const char* location;
        fs::path asked;  // the host directory whose file system is asked
    } cases[] = {
        {"", start},
        {"q\\", start / "q"},  // not the master directory: q may be another file system
        {"\\srv\\sets\\", start.root_path() / "srv" / "sets"},  // the root of the start drive
        {"B:", mapped},
        {"b:SETS\\", mapped / "SETS"},
    };
    for (const Case& c : cases) {
        std::snprintf(question_path, sizeof question_path, "%s", c.location);
        asked_about.clear();
        EXPECT_EQ(question_disk_free_space(), 1234) << c.location;
        EXPECT_EQ(fs::path(asked_about).lexically_normal(), c.asked.lexically_normal()) << c.location;
    }
    // A drive that is not ready has no room at all.
    std::snprintf(question_path, sizeof question_path, "A:");
    asked_about.clear();
    EXPECT_EQ(question_disk_free_space(), 0);
    EXPECT_EQ(asked_about, "");
    question_path[0] = 0;
    fs::remove_all(mapped);
}
