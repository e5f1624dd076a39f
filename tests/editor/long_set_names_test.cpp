// SPDX-License-Identifier: GPL-2.0-or-later
// Set names of nine characters: the name entry ends at the ninth, the file
// keeps the first eight as DOS kept them, and a set an earlier editor saved
// under all nine is still listed, played and edited in its own file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_machine.h"

using namespace editor_test;

namespace {

const std::string play_first_set = "{wait 2500}{Space}{Space}{Space}{Space}{Enter}{Enter}";
const std::string first_question = "Which state is the Lone Star State?";

TEST(LongSetNames, ANineLetterEntryIsSavedUnderEightListedAndPlayed) {
    GameDir dir(false, true);
    // The ninth letter ends the entry; RETURN answers the request for the disk.
    ProgramRun edit = run_program(dir, "quizmake", new_two_questions + "GEOGRAPHY{Enter}");
    EXPECT_EQ(edit.exit_code, 0);
    expect_in_order(edit.events, {text_event(10, 10, 3, 2, "Saving GEOGRAPHY")});
    EXPECT_EQ(names_in(dir.disk()), (std::vector<std::string>{"GEOGRAPH.QST", "QUESTION.KRV"}));
    EXPECT_EQ(read_bytes(dir.disk() / "GEOGRAPH.QST"), set_bytes(two_questions()));

    ProgramRun play = run_program(dir, "korvplay", play_first_set);
    EXPECT_EQ(play.exit_code, 0);
    expect_in_order(play.events, {text_event(5, 4, 2, 3, "GEOGRAPH"), text_event(0, 23, 3, 0, first_question)});
}

TEST(LongSetNames, AnEarlierEditorsNineLetterSetIsListedPlayedAndEditedInItsFile) {
    GameDir dir(false, true);
    dir.add_set("GEOGRAPHY.QST", set_bytes(two_questions()));

    ProgramRun play = run_program(dir, "korvplay", play_first_set);
    EXPECT_EQ(play.exit_code, 0);
    expect_in_order(play.events, {text_event(5, 4, 2, 3, "GEOGRAPHY"), text_event(0, 23, 3, 0, first_question)});

    // Edit it, look at both questions, quit and save: written over its own file.
    ProgramRun edit = run_program(dir, "quizmake", menu_edit + "{Enter}" + "{Enter}{Enter}" + "{Esc}{Enter}");
    EXPECT_EQ(edit.exit_code, 0);
    expect_in_order(edit.events, {text_event(5, 4, 3, 2, "GEOGRAPHY"), text_event(10, 10, 3, 2, "Loading GEOGRAPHY"),
                                  text_event(10, 10, 3, 2, "Saving GEOGRAPHY")});
    EXPECT_EQ(names_in(dir.disk()), (std::vector<std::string>{"GEOGRAPHY.QST", "QUESTION.KRV"}));
    EXPECT_EQ(read_bytes(dir.disk() / "GEOGRAPHY.QST"), set_bytes(two_questions()));
}

}  // namespace
