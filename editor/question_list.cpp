// SPDX-License-Identifier: GPL-2.0-or-later
// The list of questions with its row of actions.
#include "editor/question_list.h"

#include <cstring>

#include "editor/field_editing.h"
#include "editor/question_screen.h"
#include "editor/question_set.h"
#include "editor/yes_no.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "screen/text.h"

int16_t current_question = 1;

namespace {

constexpr int16_t bar_row = 23;
constexpr const char* action_names[] = {"Next", "Last", "Modify", "Delete", "Add", "Quit"};
constexpr int16_t action_columns[] = {0, 7, 14, 21, 28, 35};
constexpr int16_t action_count = 6;

void draw_action(int16_t action, int16_t background) {
    draw_text(action_columns[action], bar_row, 4, background, 0, action_names[action]);
}

void draw_list_help() {
    for (int16_t row = 18; row <= 22; ++row) clear_line(row);
    draw_text(0, 18, 4, 14, 0, "----------------------------------------");
    draw_text(0, 19, 4, 0, 0, "       SPACE BAR TO CHOOSE ACTION       ");
    draw_text(0, 20, 4, 0, 0, "       RETURN KEY TO SELECT ACTION      ");
    draw_text(0, 21, 4, 0, 0, "      USE ARROWS TO CHOOSE QUESTION     ");
    draw_text(0, 22, 4, 14, 0, "----------------------------------------");
}

QuestionRecord& record_of(int16_t number) { return set_table[number - 1]; }

bool question_text_empty(const QuestionRecord& record) { return record.question_text[0] == 0; }

// A question starts with no texts and no answer; it shows the state's name.
void start_question(QuestionRecord& record) {
    record.display_mode = display_state_name;
    record.question_text[0] = 0;
    record.right_response[0] = 0;
    record.third_wrong_response[0] = 0;
    record.first_wrong_response[0] = 0;
    record.second_wrong_response[0] = 0;
    record.answer_number = 0;
}

}  // namespace

int16_t action_bar(int16_t selected) {
    for (int16_t a = 0; a < action_count; ++a) draw_action(a, 0);
    draw_action(selected, 14);
    for (;;) {
        int16_t key = get_key(0);
        if (key >= 'a' && key <= 'z') key = static_cast<int16_t>(key - 'a' + 'A');
        if (key == key_escape) return action_quit;
        if (key == key_right) return action_next;
        if (key == key_left || key == key_backspace) return action_last;
        if (key == key_return) return selected;
        int16_t chosen = -1;
        const char* letters = "NLMDAQ";
        if (key > 0 && key < 0x80 && std::strchr(letters, key))
            chosen = static_cast<int16_t>(std::strchr(letters, key) - letters);
        if (key == key_space) chosen = static_cast<int16_t>((selected + 1) % action_count);
        if (chosen >= 0) {
            draw_action(selected, 0);
            selected = chosen;
            draw_action(selected, 14);
        }
    }
}

void delete_question(int16_t number) {
    clear_line(17);
    draw_text(0, 17, 4, 0, 0, "ARE YOU SURE YOU WANT TO DELETE IT? ");
    if (ask_yes_no(17, 37, 'N') == 'Y') {
        for (int16_t n = number; n < set_length; ++n) set_table[n - 1] = set_table[n];
        --set_length;
        if (current_question > set_length) current_question = set_length;
    }
    clear_line(17);
}

void add_questions() {
    bool done = false;
    while (!done && set_length < max_questions) {
        int16_t number = static_cast<int16_t>(set_length + 1);
        QuestionRecord& record = record_of(number);
        start_question(record);
        set_text_40();
        show_question_screen(record, number);
        done = edit_fields(&record) == 1;
        if (question_text_empty(record)) {
            done = true;  // a question without text is not added
        } else {
            ++set_length;
        }
        if (!done) {
            clear_line(17);
            draw_text(0, 17, 4, 0, 0, "Are you through adding questions? ");
            if (ask_yes_no(17, 34, 'N') == 'Y') done = true;
            clear_line(17);
        }
    }
    if (!done) {
        draw_text(5, 15, 4, 0, 0, "YOU CANNOT ADD ANY MORE QUESTIONS");
        delay(10);
    }
}

int16_t question_list() {
    int16_t selected = action_next;
    current_question = 1;
    set_text_40();
    set_cursor_shape(8, 1);
    for (;;) {
        if (set_length == 0) break;
        draw_list_help();
        show_question_screen(record_of(current_question), current_question);
        set_cursor_shape(8, 1);
        selected = action_bar(selected);
        if (selected == action_quit) break;
        switch (selected) {
            case action_next: current_question = static_cast<int16_t>(current_question % set_length + 1); break;
            case action_last:
                if (--current_question < 1) current_question = set_length;
                break;
            case action_modify:
                edit_fields(&record_of(current_question));
                if (question_text_empty(record_of(current_question))) delete_question(current_question);
                break;
            case action_delete: delete_question(current_question); break;
            case action_add:
                add_questions();
                current_question = set_length;
                break;
            default: break;
        }
    }
    if (set_length == 0) return 0;
    set_text_40();
    set_cursor_shape(8, 1);
    draw_text(0, 10, 3, 0, 0, "Do you wish to save these questions? ");
    return ask_yes_no(10, 37, 'Y') == 'Y' ? 1 : 0;
}

int16_t edit_session(int16_t new_set_flag) {
    set_cursor_shape(0x67, 6);
    if (new_set_flag) add_questions();
    int16_t save = question_list();
    set_cursor_shape(0x67, 7);
    return save;
}
