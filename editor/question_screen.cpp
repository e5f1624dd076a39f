// SPDX-License-Identifier: GPL-2.0-or-later
// Labels in 4 on 14, values in 4 on 0; empty responses show their defaults.
#include "editor/question_screen.h"

#include <cstdio>

#include "editor/answer_check.h"
#include "screen/text.h"

namespace {

void draw_label(int16_t col, int16_t row, const char* text) { draw_text(col, row, 4, 14, 0, text); }

void draw_value(int16_t row, const char* text) {
    clear_line(row);
    draw_text(0, row, 4, 0, 0, text);
}

// A response as stored, or its default when it is empty.
void draw_response(int16_t row, const char* response, const char* default_text) {
    char text[response_size];
    copy_field(text, response, response_size - 1);
    draw_value(row, text[0] ? text : default_text);
}

}  // namespace

void draw_display_mode(uint8_t display_mode) {
    clear_line(16);
    clear_line(15);
    if (display_mode == display_no_name) {
        draw_label(0, 15, "Display neither the STATE nor CAPITAL");
    } else if (display_mode == display_capital_name) {
        draw_label(0, 15, "Display the CAPITAL of the STATE the");
        draw_label(0, 16, "player is in");
    } else {
        draw_label(0, 15, "Display the STATE the player is in");
    }
}

void show_question_screen(const QuestionRecord& record, int16_t number) {
    std::snprintf(message_buffer, message_buffer_size, "QUESTION %2d", number);
    draw_label(20, 0, message_buffer);
    draw_label(0, 1, "QUESTION");
    draw_label(0, 4, "ANSWER");
    draw_label(0, 6, "RESPONSE FOR CORRECT ANSWER");
    draw_label(0, 8, "RESPONSE AFTER FIRST WRONG ANSWER");
    draw_label(0, 10, "RESPONSE AFTER SECOND WRONG ANSWER");
    draw_label(0, 12, "RESPONSE AFTER THIRD WRONG ANSWER");

    char question[question_text_size];
    copy_field(question, record.question_text, question_text_size - 1);
    clear_line(2);
    clear_line(3);
    draw_text_wrapped(0, 2, 4, 0, 0, question);

    const char* answer = editor_answer_name(record);
    clear_line(5);
    if (answer) draw_text(0, 5, 4, 0, 0, answer);

    char right[response_size];
    copy_field(right, record.right_response, response_size - 1);
    clear_line(7);
    if (right[0]) {
        draw_text(0, 7, 4, 0, 0, right);
    } else if (answer) {
        std::snprintf(message_buffer, message_buffer_size, right_response_format, answer);
        draw_text(0, 7, 4, 0, 0, message_buffer);
    }
    draw_response(9, record.first_wrong_response, default_first_wrong_response);
    draw_response(11, record.second_wrong_response, default_second_wrong_response);
    draw_response(13, record.third_wrong_response, default_third_wrong_response);
    draw_display_mode(record.display_mode);
}
