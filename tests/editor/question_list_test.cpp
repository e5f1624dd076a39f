// SPDX-License-Identifier: GPL-2.0-or-later
// The list of questions: the action bar's keys, deleting, adding up to
// twenty, the save question, and ask_yes_no.
#include "editor/question_list.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/question_set.h"
#include "editor/yes_no.h"
#include "editor_machine.h"

using namespace editor_test;

namespace {

void fill_set(int count) {
    for (int i = 0; i < count; ++i) {
        std::snprintf(set_table[i].question_text, question_text_size, "Q%d", i + 1);
        set_table[i].answer_number = 41;
        set_table[i].display_mode = 1;
    }
    set_length = static_cast<int16_t>(count);
}

std::string question_text(int n) { return set_table[n - 1].question_text; }

// The question numbers shown, in order, by the screens that were drawn.
std::vector<std::string> numbers_shown(const std::vector<std::string>& e) {
    std::vector<std::string> shown;
    for (const std::string& line : e)
        if (line.compare(0, 28, "text 20 0 4 14 0 \"QUESTION  ") == 0) shown.push_back(line.substr(28, 1));
    return shown;
}

const std::string one_question_keys = "Twenty{Down}{Down}texas{Down}{Down}{Down}{Down}{Down}{Enter}Y{Enter}";
const std::string cannot_add = text_event(5, 15, 4, 0, "YOU CANNOT ADD ANY MORE QUESTIONS");

}  // namespace

TEST(AskYesNo, TheLetterChangesUntilReturnAndEscapeMeansNo) {
    struct Case {
        const char* keys;
        char default_letter, answer;
    } cases[] = {
        {"YNY{Enter}", 'N', 'Y'}, {"Y{Esc}", 'N', 'N'},   {"{Enter}", 'Y', 'Y'},      {"{Enter}", 'N', 'N'},
        {"n{Enter}", 'Y', 'N'},   {"y{Enter}", 'N', 'Y'}, {"x{Up}{Enter}", 'N', 'N'},
    };
    for (const Case& c : cases) {
        editor_machine(c.keys);
        int16_t answer = 0;
        ASSERT_TRUE(runs_to_end([&] { answer = ask_yes_no(17, 37, c.default_letter); })) << c.keys;
        EXPECT_EQ(answer, c.answer) << c.keys;
    }
    editor_machine("YNY{Enter}");
    runs_to_end([] { ask_yes_no(17, 37, 'N'); });
    expect_in_order(events(), {text_event(37, 17, 4, 14, "N"), text_event(37, 17, 4, 14, "Y"),
                               text_event(37, 17, 4, 14, "N"), text_event(37, 17, 4, 14, "Y"), "key 0x0D"});
}

TEST(ActionBar, KeysSelectAndReturn) {
    struct Case {
        const char* keys;
        int selected, result;
    } cases[] = {
        {"DD{Enter}", action_next, action_delete},
        {"{Right}", action_delete, action_next},  // at once, whatever is selected
        {"{Left}", action_next, action_last},
        {"{Bksp}", action_quit, action_last},
        {"{Esc}", action_next, action_quit},
        {"{Space}{Enter}", action_quit, action_next},
        {"{Space}{Space}{Enter}", action_next, action_modify},
        {"m{Enter}", action_next, action_modify},
        {"aX{Up}{Enter}", action_next, action_add},
        {"L{Enter}", action_next, action_last},
        {"Q{Enter}", action_add, action_quit},
    };
    for (const Case& c : cases) {
        editor_machine(c.keys);
        int16_t result = -1;
        ASSERT_TRUE(runs_to_end([&] { result = action_bar(static_cast<int16_t>(c.selected)); })) << c.keys;
        EXPECT_EQ(result, c.result) << c.keys;
    }
    editor_machine("D{Enter}");
    runs_to_end([] { action_bar(action_modify); });
    expect_in_order(
        events(),
        {text_event(0, 23, 4, 0, "Next"), text_event(7, 23, 4, 0, "Last"), text_event(14, 23, 4, 0, "Modify"),
         text_event(21, 23, 4, 0, "Delete"), text_event(28, 23, 4, 0, "Add"), text_event(35, 23, 4, 0, "Quit"),
         text_event(14, 23, 4, 14, "Modify"), text_event(14, 23, 4, 0, "Modify"), text_event(21, 23, 4, 14, "Delete")});
}

TEST(QuestionList, DeletingTheFirstOrTheLastOfThree) {
    struct Case {
        const char* keys;
        std::vector<std::string> left;
        std::string shown_after;
    } cases[] = {
        {"D{Enter}Y{Enter}", {"Q2", "Q3"}, "1"},
        {"{Left}D{Enter}Y{Enter}", {"Q1", "Q2"}, "2"},
        {"DD{Enter}Y{Enter}", {"Q2", "Q3"}, "1"},
        {"D{Enter}{Enter}", {"Q1", "Q2", "Q3"}, "1"},  // the answer's default is No
    };
    for (const Case& c : cases) {
        editor_machine(c.keys);
        fill_set(3);
        EXPECT_FALSE(runs_to_end([] { question_list(); }));  // the keys run out at the next action
        ASSERT_EQ(set_length, static_cast<int16_t>(c.left.size())) << c.keys;
        for (size_t i = 0; i < c.left.size(); ++i)
            EXPECT_EQ(question_text(static_cast<int>(i) + 1), c.left[i]) << c.keys;
        auto e = events();
        EXPECT_TRUE(has(e, text_event(0, 17, 4, 0, "ARE YOU SURE YOU WANT TO DELETE IT? "))) << c.keys;
        auto shown = numbers_shown(e);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.shown_after) << c.keys;
        EXPECT_EQ(current_question, std::stoi(c.shown_after)) << c.keys;
    }
}

TEST(QuestionList, RightMovesOnAtOnceAndNextIsHighlightedAfterwards) {
    editor_machine("D{Right}");
    fill_set(3);
    EXPECT_FALSE(runs_to_end([] { question_list(); }));
    auto e = events();
    EXPECT_EQ(numbers_shown(e), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(set_length, 3);
    // The last highlight drawn is Next, on the second question's bar.
    std::string last_highlight;
    for (const std::string& line : e)
        if (line.compare(0, 17, "text 0 23 4 14 0 ") == 0 || line.find(" 23 4 14 0 ") != std::string::npos)
            last_highlight = line;
    EXPECT_EQ(last_highlight, text_event(0, 23, 4, 14, "Next"));
}

TEST(QuestionList, NextAndLastGoRound) {
    editor_machine("{Enter}{Enter}{Enter}{Left}{Left}");
    fill_set(3);
    EXPECT_FALSE(runs_to_end([] { question_list(); }));
    EXPECT_EQ(numbers_shown(events()), (std::vector<std::string>{"1", "2", "3", "1", "3", "2"}));
}

TEST(QuestionList, QuitAsksWhetherToSave) {
    struct Case {
        const char* keys;
        int result;
    } cases[] = {{"{Esc}{Enter}", 1}, {"Q{Enter}N{Enter}", 0}, {"{Esc}{Esc}", 0}};
    for (const Case& c : cases) {
        editor_machine(c.keys);
        fill_set(2);
        int16_t result = -1;
        ASSERT_TRUE(runs_to_end([&] { result = question_list(); })) << c.keys;
        EXPECT_EQ(result, c.result) << c.keys;
        expect_in_order(events(), {"mode 1", text_event(0, 10, 3, 0, "Do you wish to save these questions? "),
                                   text_event(37, 10, 4, 14, "Y")});
    }
}

TEST(QuestionList, DeletingTheLastQuestionEndsWithoutTheSaveQuestion) {
    editor_machine("D{Enter}Y{Enter}");
    fill_set(1);
    int16_t result = -1;
    ASSERT_TRUE(runs_to_end([&] { result = question_list(); }));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(set_length, 0);
    EXPECT_FALSE(has(events(), text_event(0, 10, 3, 0, "Do you wish to save these questions? ")));
}

TEST(QuestionList, AModifiedQuestionLeftWithoutTextIsOfferedForDeletion) {
    editor_machine("M{Enter}{Del}{Del}{Esc}Y{Enter}");
    fill_set(2);
    EXPECT_FALSE(runs_to_end([] { question_list(); }));
    EXPECT_EQ(set_length, 1);
    EXPECT_EQ(question_text(1), "Q2");
}

TEST(AddQuestions, TheTwentiethQuestionIsTheLast) {
    editor_machine(one_question_keys + "{Enter}");
    fill_set(19);
    ASSERT_TRUE(runs_to_end([] { add_questions(); }));
    EXPECT_EQ(set_length, 20);
    EXPECT_EQ(question_text(20), "Twenty");
    EXPECT_EQ(set_table[19].answer_number, 41);
    expect_in_order(events(), {text_event(20, 0, 4, 14, "QUESTION 20"),
                               text_event(0, 17, 4, 0, "Are you through adding questions? "), cannot_add, "delay 10"});
}

TEST(AddQuestions, AFullSetSaysSoAtOnce) {
    editor_machine("");
    fill_set(20);
    ASSERT_TRUE(runs_to_end([] { add_questions(); }));
    EXPECT_EQ(set_length, 20);
    auto e = events();
    expect_in_order(e, {cannot_add, "delay 10"});
    EXPECT_FALSE(has_prefix(e, "text 20 0"));
}

TEST(AddQuestions, HowAddingEnds) {
    struct Case {
        std::string keys;
        int added;
        bool through_asked;
    } cases[] = {
        {"Hello{Esc}", 1, false},                   // ESC ends the adding and keeps the question
        {"{Esc}", 0, false},                        // a question without text is not added
        {one_question_keys + "Y{Enter}", 1, true},  // through after one
        {one_question_keys + "{Enter}" + one_question_keys + "Y{Enter}", 2, true},
    };
    for (const Case& c : cases) {
        editor_machine(c.keys);
        ASSERT_TRUE(runs_to_end([] { add_questions(); })) << c.keys;
        EXPECT_EQ(set_length, c.added) << c.keys;
        auto e = events();
        EXPECT_EQ(has(e, text_event(0, 17, 4, 0, "Are you through adding questions? ")), c.through_asked) << c.keys;
        EXPECT_FALSE(has(e, cannot_add)) << c.keys;
    }
}

TEST(AddQuestions, ANewQuestionStartsEmptyWithTheStateShown) {
    editor_machine("New{Esc}");
    // Left-overs of an earlier set in the record are not shown or kept.
    std::snprintf(set_table[0].question_text, question_text_size, "Old question");
    std::snprintf(set_table[0].first_wrong_response, response_size, "Old response");
    set_table[0].answer_number = 12;
    set_table[0].display_mode = 0;
    ASSERT_TRUE(runs_to_end([] { add_questions(); }));
    EXPECT_EQ(question_text(1), "New");
    EXPECT_EQ(set_table[0].answer_number, 0);
    EXPECT_EQ(set_table[0].display_mode, 1);
    EXPECT_STREQ(set_table[0].first_wrong_response, default_first_wrong_response);
    EXPECT_FALSE(has(events(), text_event(0, 2, 4, 0, "Old question")));
}
