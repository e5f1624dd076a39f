// SPDX-License-Identifier: GPL-2.0-or-later
// The answer field: the names the editor knows, matching a typed name, and
// the check made when the cursor leaves the field.
#pragma once
#include <cstdint>

#include "questions/question_record.h"

// The editor's capital of a state (0-49), the game's own name. The record
// holds only the number.
const char* editor_capital_name(int state);
// The answer's name in the editor's lists, or nullptr without an answer.
const char* editor_answer_name(const QuestionRecord& record);

// The default right response for an answer's name, cut to its field.
void compose_right_response(char* response, const char* answer);

// +k when the text names the state numbered k - 1, -k when it names that
// state's capital, 0 for no match. Leading spaces and letter case do not count;
// the other spellings of capitals ("Sante Fe", "Bismark", "St Paul") match too.
int16_t match_answer(const char* text);
// Stores the answer that answer_text names in the record; 1 when it names a
// state or capital, else 0 after a message on row 18.
int16_t check_answer(QuestionRecord* record);
// Tidies answer_text, shows the default right response for it unless one
// was typed, and checks it.
int16_t finish_answer(QuestionRecord* record);
