// SPDX-License-Identifier: GPL-2.0-or-later
// Editing one question: the answer field and its check, the right-response
// default, the cursor rules of the text fields, Insert and Delete, the ways
// out of edit_fields, and the display-mode choice.
#include "editor/field_editing.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/answer_check.h"
#include "editor/question_set.h"
#include "editor_machine.h"
#include "states/geography_tables.h"

using namespace editor_test;

namespace {

const std::string not_a_name = text_event(0, 18, 4, 14, "YOUR ANSWER IS NOT A STATE OR CAPITAL");

QuestionRecord& record() { return set_table[0]; }

void start_record(const std::string& text, int answer = 0, int capital = 0) {
    std::snprintf(record().question_text, question_text_size, "%s", text.c_str());
    record().answer_number = static_cast<uint8_t>(answer);
    record().answer_is_capital = static_cast<uint8_t>(capital);
    record().display_mode = 1;
}

// edit_fields on the record with the keys; -1 when the keys ran out first.
int edit() {
    int result = -1;
    runs_to_end([&] { result = edit_fields(&record()); });
    return result;
}

std::string cycled_letters(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

// Keys from field 0, row 2 down to field f (the answer in the record must be
// accepted on the way).
std::string down_to_field(int f) {
    std::string keys = "{Down}";  // row 3 of field 0
    for (int i = 0; i < f; ++i) keys += "{Down}";
    return keys;
}

}  // namespace

TEST(MatchAnswer, NamesOfStatesAndTheEditorsCapitals) {
    // Typed name -> +state number, -capital's state number, or 0.
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"texas", 41},    {"  ohio", 33},      {"Ohio.", 0},   {"OHIO ", 0},      {"Santa Fe", -29}, {"Sante Fe", -29},
        {"juneau", -49},  {"Alaska", 49},      {"Hawaii", 50}, {"honolulu", -50}, {"Alabama", 1},    {"montgomery", -1},
        {"", 0},          {"   ", 0},          {"New", 0},     {"Bismarck", -32}, {"bismark", -32},  {"St. Paul", -23},
        {"st paul", -23}, {"Saint Paul", -23}, {"St.Paul", 0}, {"Santa", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(match_answer(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_STREQ(editor_capital_name(states::new_mexico), "Santa Fe");
    EXPECT_STREQ(editor_capital_name(states::north_dakota), "Bismarck");
    EXPECT_STREQ(editor_capital_name(states::minnesota), "St. Paul");
    EXPECT_STREQ(editor_capital_name(states::texas), "Austin");
}

TEST(AnswerField, TheAnswerIsCheckedWhenTheCursorLeavesIt) {
    struct Case {
        const char* typed;
        int number, capital;
        bool refused;
    } cases[] = {
        {"texas", 41, 0, false},    {" Juneau ", 49, 1, false}, {"Santa Fe", 29, 1, false},
        {"Sante Fe", 29, 1, false}, {"Ohio.", 0, 0, true},      {"St. Paul", 23, 1, false},
    };
    for (const Case& c : cases) {
        editor_machine(std::string("{Down}{Down}") + c.typed + "{Down}{Esc}");
        start_record("Where?");
        EXPECT_EQ(edit(), 1);
        auto e = events();
        EXPECT_EQ(record().answer_number, c.number) << c.typed;
        EXPECT_EQ(record().answer_is_capital, c.capital) << c.typed;
        EXPECT_EQ(has(e, not_a_name), c.refused) << c.typed;
        if (c.refused) {
            EXPECT_TRUE(has(e, bell_event));
            expect_in_order(e, {not_a_name, bell_event, "delay 25", "clear 18"});
        }
    }
}

TEST(AnswerField, AQuestionWithoutTextLeavesTheAnswerUnchecked) {
    editor_machine("{Down}{Down}xyz{Down}W{Esc}");
    start_record("");
    EXPECT_EQ(edit(), 1);
    EXPECT_FALSE(has(events(), not_a_name));
    EXPECT_EQ(record().answer_number, 0);
    // The cursor went on to field 2.
    EXPECT_STREQ(record().right_response, "W");
}

TEST(AnswerField, EscapeWithAChangedAnswerKeepsTheStoredOne) {
    editor_machine("{Down}{Down}Ohio {Esc}");
    start_record("Which state is the Lone Star State?", 41);
    EXPECT_EQ(edit(), 1);
    EXPECT_EQ(record().answer_number, 41);
    EXPECT_EQ(record().answer_is_capital, 0);
}

TEST(RightResponse, TheDefaultIsShownForTheAnswerAndNotStored) {
    editor_machine("{Down}{Down}Iowa{Down}{Esc}");
    start_record("Which state?");
    EXPECT_EQ(edit(), 1);
    EXPECT_TRUE(has(events(), text_event(0, 7, 4, 0, "Good, Iowa is correct!")));
    EXPECT_EQ(record().answer_number, states::iowa + 1);
    EXPECT_EQ(std::string(record().right_response, response_size), std::string(response_size, '\0'));
}

TEST(RightResponse, OneCharacterTypedStoresTheWholeShownText) {
    editor_machine("{Down}{Down}Iowa{Down}X{Esc}");
    start_record("Which state?");
    EXPECT_EQ(edit(), 1);
    EXPECT_STREQ(record().right_response, "Xood, Iowa is correct!");
}

TEST(RightResponse, AnAnswerOfTwentyCharactersComposesNoDefault) {
    // Leading spaces count in the length but not in the match.
    struct Case {
        int spaces;
        bool composed;
    } cases[] = {{14, true}, {15, false}, {30, false}};
    for (const Case& c : cases) {
        std::string answer = std::string(static_cast<size_t>(c.spaces), ' ') + "Texas";
        editor_machine("{Down}{Down}" + answer + "{Down}{Esc}");
        start_record("Lone Star?");
        EXPECT_EQ(edit(), 1);
        EXPECT_EQ(record().answer_number, 41) << c.spaces;
        auto e = events();
        EXPECT_EQ(has(e, text_event(0, 7, 4, 0, "Good, " + answer + " is correct!")), c.composed) << c.spaces;
        EXPECT_EQ(has_prefix(e, "text 0 7 4 0 0 \"Good,"), c.composed) << c.spaces;
        EXPECT_EQ(record().right_response[0], 0);
    }
}

TEST(RightResponse, AStoredResponseIsKept) {
    editor_machine("{Esc}");
    start_record("Which state?", 41);
    std::snprintf(record().right_response, response_size, "Yes, everything is bigger there.");
    EXPECT_EQ(edit(), 1);
    EXPECT_STREQ(record().right_response, "Yes, everything is bigger there.");
}

TEST(TextFields, FortyFiveCharactersInTheQuestionRunOntoItsSecondRow) {
    std::string typed = cycled_letters(45);
    editor_machine(typed + "{Esc}");
    start_record("");
    EXPECT_EQ(edit(), 1);
    EXPECT_EQ(std::string(record().question_text), typed);
    auto e = events();
    EXPECT_TRUE(has(e, text_event(39, 2, 4, 0, typed.substr(39, 1))));
    EXPECT_TRUE(has(e, text_event(0, 3, 4, 0, typed.substr(40, 1))));
    EXPECT_TRUE(has(e, text_event(4, 3, 4, 0, typed.substr(44, 1))));
}

TEST(TextFields, FortyFiveCharactersInAResponseKeepFortyTheLastInColumn39) {
    std::string typed = cycled_letters(45);
    editor_machine(down_to_field(3) + typed + "{Esc}");
    start_record("Lone Star?", 41);
    EXPECT_EQ(edit(), 1);
    EXPECT_EQ(std::string(record().first_wrong_response), typed.substr(0, 39) + typed.substr(44, 1));
    auto e = events();
    for (int i = 39; i < 45; ++i) EXPECT_TRUE(has(e, text_event(39, 9, 4, 0, typed.substr(i, 1)))) << i;
}

TEST(TextFields, TheSecondLineStartsAtPositionForty) {
    editor_machine("{Down}{Down}{Up}X{Esc}");
    start_record("ABCDEFGHIJKL", 41);
    EXPECT_EQ(edit(), 1);
    EXPECT_EQ(std::string(record().question_text), "ABCDEFGHIJKL" + std::string(28, ' ') + "X");
}

TEST(TextFields, RightPastTheEndLengthensWithSpacesAndLeftStopsAtColumnZero) {
    editor_machine("{Left}{Right}{Right}{Right}{Right}{Right}Z{Esc}");
    start_record("AB", 0);
    EXPECT_EQ(edit(), 1);
    EXPECT_EQ(std::string(record().question_text), "AB   Z");
}

TEST(TextFields, InsertAndDelete) {
    const std::string full = "0123456789012345678901234567890123456789";
    struct Case {
        const char* keys;
        const char* before;
        std::string after;
    } cases[] = {
        {"{Ins}{Esc}", "ABC", " ABC"},
        {"{Right}{Tab}{Esc}", "ABC", "A BC"},
        {"{Right}{Del}{Esc}", "ABC", "AC"},
        {"{Right}{Ctrl-D}{Esc}", "ABC", "AC"},
        {"{Right}{Right}{Right}{Del}{Esc}", "ABC", "ABC"},  // at the end: nothing changes
        {"{Del}{Del}{Del}{Del}{Esc}", "ABC", ""},
    };
    for (const Case& c : cases) {
        editor_machine(c.keys);
        start_record(c.before);
        EXPECT_EQ(edit(), 1);
        EXPECT_EQ(std::string(record().question_text), c.after) << c.keys;
    }
    // A full response: Insert drops its last character.
    editor_machine(down_to_field(3) + "{Ins}{Esc}");
    start_record("Lone Star?", 41);
    std::snprintf(record().first_wrong_response, response_size, "%s", full.c_str());
    EXPECT_EQ(edit(), 1);
    EXPECT_EQ(std::string(record().first_wrong_response), " " + full.substr(0, 39));
}

TEST(TextFields, DeleteOnTheFirstRowRedrawsTheSecond) {
    std::string text = cycled_letters(45);
    editor_machine("{Del}{Esc}");
    start_record(text);
    EXPECT_EQ(edit(), 1);
    EXPECT_EQ(std::string(record().question_text), text.substr(1));
    auto e = events();
    // The rest moves back by one: row 2 from column 0, row 3 again from column 0, a blank after it.
    expect_in_order(e, {"clear 3", text_event(0, 2, 4, 0, text.substr(1, 40)), text_event(0, 3, 4, 0, text.substr(41)),
                        text_event(4, 3, 4, 0, " ")});
}

TEST(TextFields, TrailingSpacesAreTrimmedAndNothingOldIsLeftBehindTheText) {
    editor_machine("{Right}{Right}{Del}{Del}{Del}{Del}{Del}   {Esc}");
    start_record("ABCDEFG");
    EXPECT_EQ(edit(), 1);
    EXPECT_EQ(std::string(record().question_text, question_text_size), "AB" + std::string(79, '\0'));
}

TEST(EditFields, FinishedWithTheQuestion) {
    struct Case {
        const char* keys;
        int result;
        bool asked;
    } cases[] = {
        {"{Up}Y{Enter}", 0, true},      // Up in field 0 asks when there is an answer
        {"{Up}{Enter}{Esc}", 1, true},  // No: editing goes on
        {"{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}Y{Enter}", 0, true},  // RETURN in field 6
        {"{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}N{Enter}{Esc}", 1, true},
        {"{Esc}", 1, false},
    };
    for (const Case& c : cases) {
        editor_machine(c.keys);
        start_record("Lone Star?", 41);
        EXPECT_EQ(edit(), c.result) << c.keys;
        EXPECT_EQ(has(events(), text_event(0, 17, 4, 0, "Are you finished with this question? ")), c.asked) << c.keys;
    }
    // Without an answer, Up in field 0 asks nothing.
    editor_machine("{Up}{Esc}");
    start_record("Lone Star?");
    EXPECT_EQ(edit(), 1);
    EXPECT_FALSE(has(events(), text_event(0, 17, 4, 0, "Are you finished with this question? ")));
}

TEST(EditFields, DefaultWrongResponsesAreFilledInAndStored) {
    editor_machine("{Esc}");
    start_record("Lone Star?", 41);
    EXPECT_EQ(edit(), 1);
    EXPECT_STREQ(record().first_wrong_response, default_first_wrong_response);
    EXPECT_STREQ(record().second_wrong_response, default_second_wrong_response);
    EXPECT_STREQ(record().third_wrong_response, default_third_wrong_response);
    auto e = events();
    expect_in_order(
        e, {"clear 18", "clear 19", text_event(0, 19, 4, 14, std::string(40, '-')),
            text_event(0, 20, 4, 0, " ARROW KEYS TO MOVE CURSOR, ESC TO END"),
            text_event(0, 21, 4, 0, " RETURN TO CHANGE FIELD. CTRL-I INSERT"),
            text_event(0, 22, 4, 0, "     CRTL-D (OR DELETE) TO DELETE"), "clear 23", text_event(0, 2, 4, 14, "L")});
}

TEST(DisplayMode, SpaceStepsOneTwoZeroOneAndALetterRingsTheBell) {
    editor_machine("{Space}{Space}{Right}A{Enter}");
    record().display_mode = 1;
    int16_t key = 0;
    ASSERT_TRUE(runs_to_end([&] { key = choose_display_mode(&record()); }));
    EXPECT_EQ(key, 0x0D);
    EXPECT_EQ(record().display_mode, 1);
    auto e = events();
    expect_in_order(
        e, {text_event(0, 17, 4, 14, std::string(40, '-')), text_event(0, 18, 4, 0, "HIT SPACE BAR FOR OPTIONS"),
            text_event(0, 15, 4, 14, "Display the STATE the player is in"),
            text_event(0, 15, 4, 14, "Display the CAPITAL of the STATE the"), text_event(0, 16, 4, 14, "player is in"),
            text_event(0, 15, 4, 14, "Display neither the STATE nor CAPITAL"),
            text_event(0, 15, 4, 14, "Display the STATE the player is in"), bell_event, "clear 17", "clear 18"});
    EXPECT_EQ(count_of(e, bell_event), 1);
}

TEST(DisplayMode, EscapeAndDownEndTheChoice) {
    for (const char* keys : {"{Esc}", "{Down}"}) {
        editor_machine(std::string("{Space}") + keys);
        record().display_mode = 1;
        int16_t key = 0;
        ASSERT_TRUE(runs_to_end([&] { key = choose_display_mode(&record()); }));
        EXPECT_EQ(key, std::string(keys) == "{Esc}" ? 0x1B : 0xD0);
        EXPECT_EQ(record().display_mode, 2);
    }
}
