// SPDX-License-Identifier: GPL-2.0-or-later
// The real quizmake program, run headless in a game directory of its own:
// a new set saved, an edited set written over, Ctrl-C, and a set made by
// the editor played in the game.
#include <gtest/gtest.h>

#include <string>

#include "editor_machine.h"
#include "states/geography_tables.h"

using namespace editor_test;

namespace {

const std::string disk_request = text_event(5, 4, 3, 0, "PLEASE INSERT A QUESTION DISK");

// Typing over a field's text keeps what lies beyond; Delete removes it.
std::string replaced_by(const std::string& text) {
    std::string keys = text;
    for (int i = 0; i < 40; ++i) keys += "{Del}";
    return keys + "{Down}";
}

}  // namespace

TEST(QuizmakeRun, ANewSetOfTwoQuestionsIsSavedAsMaps) {
    GameDir dir;
    ProgramRun run = run_program(dir, "quizmake", new_two_questions + "MAPS{Enter}" + "{Enter}");
    EXPECT_EQ(run.exit_code, 0);
    std::string file = read_bytes(dir.disk() / "MAPS.QST");
    ASSERT_EQ(file.size(), 512u);
    EXPECT_EQ(file[0], 2);
    EXPECT_EQ(file, set_bytes(two_questions()));
    // A new set is saved only after the disk has been asked for.
    expect_in_order(
        run.events,
        {"load \"arrow\" 71 1 -> 1", "picture \"qmenu\" -> 1", "mode 1", text_event(20, 0, 4, 14, "QUESTION  1"),
         text_event(20, 0, 4, 14, "QUESTION  2"), text_event(0, 10, 3, 0, "Do you wish to save these questions? "),
         text_event(0, 2, 3, 0, "Name for these QUESTIONS: "), bell_event, disk_request,
         text_event(12, 5, 3, 0, "OR A FORMATTED DISK"), text_event(6, 6, 3, 0, "IN DRIVE q\\ AND HIT ANY KEY"),
         text_event(10, 10, 3, 2, "Saving MAPS"), "write \"q\\\\MAPS.QST\" 512", "picture \"qmenu\" -> 1", "exit 0"});
    EXPECT_EQ(names_in(dir.disk()), (std::vector<std::string>{"MAPS.QST", "QUESTION.KRV"}));
}

TEST(QuizmakeRun, AnEditedSetIsWrittenOverAtOnce) {
    GameDir dir;
    std::vector<Question> questions = two_questions();
    std::vector<Question> first_only = {questions[0]};
    dir.add_set("MAPS.QST", set_bytes(first_only));
    // Edit MAPS, add the second question, quit and save.
    std::string keys = menu_edit + "{Enter}" + "A{Enter}" +
                       question_keys("Which city is the capital of Alaska?", "juneau") + "Y{Enter}" + "{Esc}{Enter}";
    ProgramRun run = run_program(dir, "quizmake", keys);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(read_bytes(dir.disk() / "MAPS.QST"), set_bytes(questions));
    expect_in_order(run.events,
                    {text_event(4, 1, 3, 0, "Choose a QUESTION file to edit"),
                     text_event(10, 2, 3, 0, "From Disk TEST DISK"), text_event(10, 10, 3, 2, "Loading MAPS"),
                     "load \"q\\\\MAPS.qst\" 5120 0 -> 1", text_event(20, 0, 4, 14, "QUESTION  2"),
                     text_event(10, 10, 3, 2, "Saving MAPS"), "write \"q\\\\MAPS.QST\" 512", "exit 0"});
    EXPECT_FALSE(has(run.events, disk_request));
    EXPECT_EQ(names_in(dir.disk()), (std::vector<std::string>{"MAPS.QST", "QUESTION.KRV"}));
}

TEST(QuizmakeRun, CtrlCEndsTheEditorAsDosDoes) {
    struct Case {
        const char* where;
        std::string keys;
    } cases[] = {
        {"typing a question", menu_new + "Which st{Ctrl-C}"},
        {"typing the set's name", new_two_questions + "MA{Ctrl-C}"},
        {"at the request for the disk", new_two_questions + "MAPS{Ctrl-C}"},
        {"at the save question of an edited set", menu_edit + "{Enter}M{Enter}Changed{Esc}{Esc}{Ctrl-C}"},
    };
    for (const Case& c : cases) {
        GameDir dir;
        std::string old_set = set_bytes({two_questions()[0]});
        dir.add_set("OLD.QST", old_set);
        ProgramRun run = run_program(dir, "quizmake", c.keys + "{Enter}{Enter}");
        EXPECT_EQ(run.exit_code, 0) << c.where;
        ASSERT_GE(run.events.size(), 2u) << c.where;
        EXPECT_EQ(run.events[run.events.size() - 2], "console \"^C\\x0D\\x0A\"") << c.where;
        EXPECT_EQ(run.events.back(), "exit 0") << c.where;
        // Nothing half-written, nothing new, the old set as it was.
        EXPECT_EQ(names_in(dir.disk()), (std::vector<std::string>{"OLD.QST", "QUESTION.KRV"})) << c.where;
        EXPECT_EQ(read_bytes(dir.disk() / "OLD.QST"), old_set) << c.where;
    }
}

TEST(QuizmakeRun, ASetWrittenByTheEditorPlaysInTheGame) {
    GameDir dir(false, true);
    // A set of one question with the author's own responses.
    std::string keys = menu_new + "Where do you find the Alamo?{Down}{Down}Texas{Down}" +
                       replaced_by("Yes, in San Antonio!") + replaced_by("No, think bigger.") +
                       replaced_by("Still no. It is in the south.") + replaced_by("Not that one either.") +
                       "{Space}{Enter}Y{Enter}" + "Y{Enter}" + "{Esc}{Enter}" + "ALAMO{Enter}{Enter}";
    ProgramRun edit = run_program(dir, "quizmake", keys);
    EXPECT_EQ(edit.exit_code, 0);
    Question alamo;
    alamo.text = "Where do you find the Alamo?";
    alamo.answer = 41;
    alamo.right = "Yes, in San Antonio!";
    alamo.first = "No, think bigger.";
    alamo.second = "Still no. It is in the south.";
    alamo.third = "Not that one either.";
    alamo.display_mode = 2;
    ASSERT_EQ(read_bytes(dir.disk() / "ALAMO.QST"), set_bytes({alamo}));

    // In the game: the question game is the fifth item of the menu; the set is
    // chosen and the car stays where it starts for three tries.
    ProgramRun play =
        run_program(dir, "korvplay", "{wait 2500}{Space}{Space}{Space}{Space}{Enter}{Enter}{Enter}{Enter}{Enter}");
    expect_in_order(play.events, {text_event(4, 1, 3, 0, "CHOOSE A QUESTION FILE TO PLAY"),
                                  "text 10 2 3 0 0 \"From Disk TEST DISK\"", "text 5 4 2 3 0 \"ALAMO\"",
                                  text_event(0, 23, 3, 0, "Where do you find the Alamo?")});
    bool right_at_once = has(play.events, text_event(0, 23, 3, 0, "Yes, in San Antonio!"));
    if (!right_at_once) {
        expect_in_order(
            play.events,
            {text_event(0, 23, 3, 0, "No, think bigger."), text_event(0, 23, 3, 0, "Still no. It is in the south."),
             text_event(0, 23, 3, 0, "Not that one either."), text_event(0, 23, 3, 0, "The correct answer is Texas.")});
    }
    // The display mode chosen in the editor: the name of the capital the car is in, on row 0.
    std::string place;
    for (const std::string& e : play.events)
        if (e.compare(0, 5, "text ") == 0 && e.find(" 0 2 3 0 \"") != std::string::npos) place = e.substr(e.find('"'));
    bool is_capital = false;
    for (const char* capital : capital_names) is_capital = is_capital || place == pc::quoted(capital);
    EXPECT_TRUE(is_capital) << place;
}
