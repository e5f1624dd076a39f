// SPDX-License-Identifier: GPL-2.0-or-later
// The question disk check, the listing of sets and the chooser, as the game
// and the editor use them.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "questions/file_chooser.h"
#include "questions/question_disk.h"
#include "tests/questions/question_machine.h"

using namespace question_test;

namespace {

std::string set_name(int i) { return (i < 10 ? "S0" : "S") + std::to_string(i); }

// Sets S01 ... Snn; the directory search returns them in that order.
void write_sets(const QuestionDisk& disk, int count) {
    disk.write_index("TEST DISK");
    for (int i = 1; i <= count; ++i) disk.write_questions(set_name(i), {Question{"Q", states::ohio}});
}

struct Choice {
    int result;
    std::string name;
};

Choice choose(Machine& m, const char* title = "CHOOSE A QUESTION FILE TO PLAY") {
    char name[set_name_size] = "JUNK";
    int result = -1;
    EXPECT_TRUE(m.run([&] { result = choose_question_file(title, name); }));
    return Choice{result, name};
}

// The highlight as drawn: colour 2 on 3 in the game.
std::string highlight(int row, const std::string& name) { return text_event(5, row, 2, 3, name); }

}  // namespace

struct ScrollCase {
    const char* what;
    int sets;
    const char* keys;
    const char* chosen;
    int lists_drawn;         // the first list and each scroll
    const char* last_top;    // the set on row 4 of the last list drawn
    int last_highlight_row;  // the screen row of the last highlight
};
void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.what; }

class ChooserScrolling : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ChooserScrolling, WindowAndHighlight) {
    const ScrollCase& c = GetParam();
    Machine m(std::string("chooser_") + c.what);
    write_sets(m.disk, c.sets);
    m.start(c.keys);
    Choice choice = choose(m);
    EXPECT_EQ(choice.result, 1);
    EXPECT_EQ(choice.name, c.chosen);

    EXPECT_EQ(count_of(events(), text_event(10, 0, 3, 0, "KORVANTO")), c.lists_drawn);
    std::vector<std::string> all = events();
    int last_list = -1;
    for (int i = 0; i < static_cast<int>(all.size()); ++i)
        if (all[i] == text_event(10, 0, 3, 0, "KORVANTO")) last_list = i;
    ASSERT_GE(last_list, 0);
    EXPECT_GE(find_event(text_event(5, 4, 3, 0, c.last_top), last_list), 0);
    std::vector<std::string> highlights;
    for (const std::string& e : all)
        if (starts_with(e, "text 5 ") && e.find(" 2 3 0 \"") != std::string::npos) highlights.push_back(e);
    ASSERT_FALSE(highlights.empty());
    EXPECT_EQ(highlights.back(), highlight(c.last_highlight_row, c.chosen));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sets, ChooserScrolling,
    ::testing::Values(
        // Down from the third entry highlights the first, Up from the first the third.
        ScrollCase{"three_down_wraps", 3, "{Down}{Down}{Down}{Enter}", "S01", 1, "S01", 4},
        ScrollCase{"three_up_wraps", 3, "{Up}{Enter}", "S03", 1, "S01", 6},
        ScrollCase{"three_space_right_left", 3, " {Right}{Left}{Bksp}{Enter}", "S01", 1, "S01", 4},
        // Twelve: the tenth Down scrolls by three, the highlight lands on row 7.
        ScrollCase{"twelve_down_ten", 12, "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}",
                   "S11", 2, "S04", 4 + 7},
        // Up from the top: the list starts at the tenth set, the highlight on row 2.
        ScrollCase{"twelve_up_from_top", 12, "{Up}{Enter}", "S12", 2, "S10", 4 + 2},
        // The list is circular: thirteen Downs show the wrap from the last set to the first.
        ScrollCase{"twelve_down_thirteen", 12,
                   "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}", "S02",
                   3, "S07", 4 + 7},
        // Exactly ten: the tenth Down scrolls too (cur 7, top 3), and entry 10 wraps to the first.
        ScrollCase{"ten_nine_downs", 10, "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}", "S10", 1,
                   "S01", 13},
        ScrollCase{"ten_ten_downs", 10, "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}", "S01",
                   2, "S04", 4 + 7}),
    CaseName());
// clang-format on

TEST(Chooser, ThreeSetsListOnceAndKeepTheirOrder) {
    Machine m("chooser_three_rows");
    write_sets(m.disk, 3);
    m.start("{Esc}");
    Choice choice = choose(m);
    EXPECT_EQ(choice.result, 0);
    EXPECT_EQ(choice.name, "");
    // Title centred at (38 - 30) / 2, the rows of the three sets, the help lines.
    std::vector<std::string> expected = {
        text_event(10, 0, 3, 0, "KORVANTO"),
        text_event(4, 1, 3, 0, "CHOOSE A QUESTION FILE TO PLAY"),
        text_event(10, 2, 3, 0, "From Disk TEST DISK"),
        "clear 4",
        text_event(5, 4, 3, 0, "S01"),
        "clear 5",
        text_event(5, 5, 3, 0, "S02"),
        "clear 6",
        text_event(5, 6, 3, 0, "S03"),
        text_event(0, 16, 3, 0, "---------------------------------------"),
        text_event(0, 17, 2, 3, "   Use arrows and SPACE BAR to move    "),
        text_event(0, 18, 2, 3, "        RETURN to select file.         "),
        text_event(0, 19, 2, 3, "             ESC to exit               "),
        highlight(4, "S01"),
    };
    std::vector<std::string> drawn;
    for (const std::string& e : events())
        if (starts_with(e, "text ") || starts_with(e, "clear ")) drawn.push_back(e);
    EXPECT_EQ(drawn, expected);
}

TEST(Chooser, EditorDrawsHighlightAndHelpTheOtherWayRound) {
    Machine m("chooser_editor_colours");
    write_sets(m.disk, 2);
    m.start("{Down}{Enter}", editor_rules);
    Choice choice = choose(m, "CHOOSE A QUESTION FILE TO DELETE");
    EXPECT_EQ(choice.result, 1);
    EXPECT_EQ(choice.name, "S02");
    EXPECT_TRUE(has_event(text_event(3, 1, 3, 0, "CHOOSE A QUESTION FILE TO DELETE")));
    EXPECT_TRUE(has_event(text_event(0, 17, 3, 2, "   Use arrows and SPACE BAR to move    ")));
    EXPECT_TRUE(has_event(text_event(0, 19, 3, 2, "             ESC to exit               ")));
    EXPECT_TRUE(has_event(text_event(5, 4, 3, 2, "S01")));
    EXPECT_TRUE(has_event(text_event(5, 5, 3, 2, "S02")));
    EXPECT_FALSE(has_event(highlight(4, "S01")));
}

TEST(Chooser, EmptyDiskSaysSoAndChoosesNothing) {
    Machine m("chooser_empty_disk");
    m.disk.write_index("EMPTY ONE");
    m.start("");
    Choice choice = choose(m);
    EXPECT_EQ(choice.result, 0);
    EXPECT_EQ(choice.name, "");
    std::vector<std::string> all = events();
    int said = find_event(text_event(0, 15, 3, 0, "No QUESTIONS on disk EMPTY ONE."));
    ASSERT_GE(said, 0);
    EXPECT_EQ(find_event("delay 80", said), said + 1);
    EXPECT_FALSE(has_event(text_event(10, 0, 3, 0, "KORVANTO")));
}

struct MissingDiskCase {
    const char* what;
    ProgramRules kind;
    const char* warning;       // the event that warns, once each time the prompt is drawn
    const char* not_expected;  // the other program's warning
};
void PrintTo(const MissingDiskCase& c, std::ostream* os) { *os << c.what; }

class MissingDisk : public ::testing::TestWithParam<MissingDiskCase> {};

TEST_P(MissingDisk, PromptRepeatsUntilEscape) {
    const MissingDiskCase& c = GetParam();
    Machine m(std::string("missing_disk_") + c.what);
    m.start("x{Esc}", c.kind);
    Choice choice = choose(m);
    EXPECT_EQ(choice.result, 0);
    EXPECT_EQ(choice.name, "");
    EXPECT_EQ(count_of(events(), text_event(0, 2, 2, 3, "Please insert a QUESTION Disk")), 2);
    EXPECT_EQ(count_of(events(), text_event(4, 3, 2, 3, "in drive B: and hit any key")), 2);
    int warnings = 0;
    for (const std::string& e : events()) {
        warnings += starts_with(e, c.warning);
        EXPECT_FALSE(starts_with(e, c.not_expected)) << e;
    }
    EXPECT_EQ(warnings, 2);
    EXPECT_FALSE(has_event(text_event(10, 0, 3, 0, "KORVANTO")));
}

INSTANTIATE_TEST_SUITE_P(Programs, MissingDisk,
                         ::testing::Values(MissingDiskCase{"game", game_rules, "tune ", "console "},
                                           MissingDiskCase{"editor", editor_rules, "console \"\\x07\"", "tune "}),
                         CaseName());

TEST(MissingDisk, DiskPutInAtThePromptIsReadAfterTheKey) {
    Machine m("missing_disk_inserted");
    const QuestionDisk& disk = m.disk;
    bool inserted = false;
    m.start("x{Enter}", game_rules, [&] {
        if (!inserted && has_event(text_event(0, 2, 2, 3, "Please insert a QUESTION Disk"))) {
            write_sets(disk, 1);
            inserted = true;
        }
    });
    Choice choice = choose(m);
    EXPECT_TRUE(inserted);
    EXPECT_EQ(choice.result, 1);
    EXPECT_EQ(choice.name, "S01");
    EXPECT_EQ(count_of(events(), text_event(0, 2, 2, 3, "Please insert a QUESTION Disk")), 1);
}

TEST(QuestionDisk, CheckReadsTheIndexWithoutAPrompt) {
    Machine m("check_disk_present");
    m.disk.write_index("ANY");
    m.start("");
    int16_t result = -1;
    EXPECT_TRUE(m.run([&] { result = check_question_disk(); }));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(events_of("text").size(), 0u);
    EXPECT_TRUE(has_event("load \"B:QUESTION.KRV\" 50 0 -> 1"));
}

TEST(QuestionListing, SecondDiskWithShorterNamesLeavesNothingOver) {
    Machine m("listing_two_disks");
    m.disk.write_index("FIRST DISK NAME");
    m.disk.write_questions("LONGNAME", {Question{"Q", 1}});
    m.disk.write_questions("WESTERNS", {Question{"Q", 1}});
    QuestionDisk second{m.root() / "second"};
    fs::create_directories(second.dir);
    second.write_index("TWO");
    second.write_questions("AB", {Question{"Q", 1}});
    second.write_questions("C", {Question{"Q", 1}});
    m.start("{Esc}");

    char disk_name[disk_name_buffer_size];
    ASSERT_EQ(list_question_files(disk_name), 2);
    EXPECT_STREQ(disk_name, "FIRST DISK NAME");
    EXPECT_STREQ(file_names[0], "LONGNAME");
    EXPECT_STREQ(file_names[1], "WESTERNS");

    pc::map_drive('B', second.dir.string());
    Choice choice = choose(m);
    EXPECT_EQ(choice.result, 0);
    EXPECT_STREQ(file_names[0], "AB");
    EXPECT_STREQ(file_names[1], "C");
    EXPECT_TRUE(has_event(text_event(10, 2, 3, 0, "From Disk TWO")));
    EXPECT_TRUE(has_event(text_event(5, 4, 3, 0, "AB")));
    EXPECT_TRUE(has_event(text_event(5, 5, 3, 0, "C")));
}

TEST(QuestionListing, NamesAsTheSearchFindsThem) {
    Machine m("listing_names");
    m.disk.write_index("NAMES");
    const char* files[] = {"abc.qst",      "Mixed.Qst",     "VERYLONGNAME.QST",
                           "EIGHTCHR.QST", "NINECHARS.QST", "TENCHARS10.QST",
                           "notes.txt",    "QST",           ".QST"};
    for (const char* f : files) write_bytes(m.disk.dir / f, "x", 1);
    fs::create_directories(m.disk.dir / "FOLDER.QST");
    m.start("");
    char disk_name[disk_name_buffer_size];
    ASSERT_EQ(list_question_files(disk_name), 4);
    // The search's order; the extension goes whatever its case. Nine
    // characters before .QST (earlier editors saved such names) are a set;
    // a longer host name, or none at all, is no set.
    EXPECT_STREQ(file_names[0], "EIGHTCHR");
    EXPECT_STREQ(file_names[1], "Mixed");
    EXPECT_STREQ(file_names[2], "NINECHARS");
    EXPECT_STREQ(file_names[3], "abc");
}

TEST(QuestionListing, EveryListedSetOpensByItsListedName) {
    Machine m("listing_opens");
    m.disk.write_index("NAMES");
    m.disk.write_questions("LONGNAME123", {Question{"Q", 1}});
    m.disk.write_questions("LONGNAME", {Question{"Q", 1}});
    m.disk.write_questions("GEOGRAPHY", {Question{"Q", 1}});
    m.disk.write_questions("A", {Question{"Q", 1}});
    m.start("");
    char disk_name[disk_name_buffer_size];
    int count = list_question_files(disk_name);
    ASSERT_EQ(count, 3);
    for (int i = 0; i < count; ++i) {
        char path[disk_file_name_size];
        question_file_path(path, file_names[i]);
        int handle = pc::dos_open(path, pc::open_read);
        EXPECT_GE(handle, 0) << file_names[i];
        if (handle >= 0) pc::dos_close(handle);
    }
}

TEST(QuestionListing, AtMostTwoHundredSets) {
    Machine m("listing_limit");
    m.disk.write_index("MANY");
    for (int i = 0; i < 205; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "N%03d.QST", i);
        write_bytes(m.disk.dir / name, "x", 1);
    }
    m.start("");
    char disk_name[disk_name_buffer_size];
    EXPECT_EQ(list_question_files(disk_name), max_listed_sets);
    EXPECT_STREQ(file_names[199], "N199");
}

TEST(QuestionListing, UnreadableIndexGivesAnEmptyNameAndAFullFieldIsCut) {
    Machine m("listing_index_names");
    m.disk.write_questions("ONE", {Question{"Q", 1}});
    m.start("");
    char disk_name[disk_name_buffer_size] = "LEFT OVER";
    EXPECT_EQ(list_question_files(disk_name), 1);
    EXPECT_STREQ(disk_name, "");

    // Sixteen letters and no zero in the name's field: the caller's 16 bytes
    // get fifteen of them and the zero.
    uint8_t image[index_file_size] = {};
    std::memset(image + disk_name_offset, 'N', disk_name_size);
    write_bytes(m.disk.dir / index_file_name, image, sizeof image);
    EXPECT_EQ(list_question_files(disk_name), 1);
    EXPECT_EQ(std::string(disk_name), std::string(15, 'N'));
}
