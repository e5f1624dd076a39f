// SPDX-License-Identifier: GPL-2.0-or-later
// A question set whose texts hold every byte 0x01-0xFF: the editor shows and
// saves it, the game plays it, and neither draws outside its glyphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_machine.h"

using namespace editor_test;

namespace {

std::string every_byte_from(int first, size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text.push_back(static_cast<char>(1 + (first - 1 + static_cast<int>(i)) % 255));
    return text;
}

// Three questions: their texts hold 0x01-0xF0 (80 bytes each), their
// responses every byte again, 0xF1-0xFF among them.
std::vector<Question> every_byte_questions() {
    std::vector<Question> questions;
    for (int n = 0; n < 3; ++n) {
        Question q;
        q.text = every_byte_from(1 + 80 * n, 80);
        q.answer = 36;  // Ohio
        q.right = every_byte_from(0xF1 - 40 * n, 40);
        q.first = every_byte_from(0xC0 + 40 * n, 40);
        q.second = every_byte_from(0x20 + 40 * n, 40);
        q.third = every_byte_from(0x01 + 40 * n, 40);
        q.display_mode = n;
        questions.push_back(q);
    }
    return questions;
}

TEST(EveryByte, TheEditorShowsEveryQuestionAndSavesTheSetUnchanged) {
    GameDir dir;
    std::string set = set_bytes(every_byte_questions());
    dir.add_set("BYTES.QST", set);
    // Edit the set, look at every question, quit and save.
    ProgramRun run = run_program(dir, "quizmake", menu_edit + "{Enter}" + "{Enter}{Enter}{Enter}" + "{Esc}{Enter}");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(has(run.events, text_event(20, 0, 4, 14, "QUESTION  3")));
    EXPECT_EQ(read_bytes(dir.disk() / "BYTES.QST"), set);
}

TEST(EveryByte, TheGamePlaysTheSet) {
    GameDir dir(false, true);
    dir.add_set("BYTES.QST", set_bytes(every_byte_questions()));
    std::string answers;
    for (int i = 0; i < 9; ++i) answers += "N{Enter}";
    ProgramRun play = run_program(dir, "korvplay", "{wait 2500}{Space}{Space}{Space}{Space}{Enter}{Enter}" + answers);
    EXPECT_EQ(play.exit_code, 0);
    expect_in_order(play.events, {"text 5 4 2 3 0 \"BYTES\"", "picture \"krv48\" -> 1"});
    // All three questions were asked: each shows its first 40 bytes on row 23.
    for (const Question& q : every_byte_questions())
        EXPECT_TRUE(has(play.events, text_event(0, 23, 3, 0, q.text.substr(0, 40)))) << pc::quoted(q.text);
}

// A save cut short (a power cut, a killed editor) leaves its scratch file
// (NAME.$00 ...) beside the old set; the next start of the editor removes
// it, and it is never listed. A file of the user's own stays.
TEST(EveryByte, LeftoverScratchFilesAreRemovedWhenTheEditorStarts) {
    GameDir dir;
    dir.add_set("MAPS.QST", set_bytes(two_questions()));
    dir.add_set("MAPS.$00", std::string(100, 'x'));
    dir.add_set("maps.$17", std::string(100, 'x'));
    dir.add_set("QUESTION.$03", std::string(50, 'y'));
    dir.add_set("NOTES.$$$", std::string(5, 'z'));
    ProgramRun run = run_program(dir, "quizmake", menu_edit + "{Esc}");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(names_in(dir.disk()), (std::vector<std::string>{"MAPS.QST", "NOTES.$$$", "QUESTION.KRV"}));
    EXPECT_TRUE(has(run.events, text_event(5, 4, 3, 2, "MAPS")));
    for (const std::string& e : run.events) {
        if (e.compare(0, 5, "text ") == 0) {
            EXPECT_EQ(e.find(".$"), std::string::npos) << e;
        }
    }
}

}  // namespace
