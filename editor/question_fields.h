// SPDX-License-Identifier: GPL-2.0-or-later
// The seven fields of the question screen while a question is edited: the
// question text, the answer's name, the four responses and the display mode.
#pragma once
#include <cstdint>

#include "questions/question_record.h"

inline constexpr int text_field_count = 6;  // fields 0-5 hold text
inline constexpr int question_field = 0;
inline constexpr int answer_field = 1;
inline constexpr int right_response_field = 2;
inline constexpr int display_mode_field = 6;   // a choice of three, no text
inline constexpr int screen_line_length = 40;  // columns of a row; field 0 has two rows

struct TextField {
    char* text;       // in the record, or answer_text for field 1
    int16_t length;   // the characters it holds; not always followed by a zero while editing
    int16_t longest;  // 80 for the question, 40 for the others
    int16_t row;      // the screen row (field 0 also uses the row below)
};

extern TextField fields[text_field_count];
// The answer's name as typed, kept apart from the record, which holds only
// the state number.
extern char answer_text[response_size];
// Set once the author has typed in field 2. While it is clear, field 2 shows
// the default right response, which is not stored.
extern int16_t right_response_typed;

// Binds the fields to the record and fills them for editing; the default
// wrong responses go into the record and are saved with it.
void prepare_fields(QuestionRecord* record);
// Removes trailing spaces from fields 0-5 and ends each text at its length.
void trim_fields();
// Empties the stored right response when the author never typed one.
void drop_default_right_response();
