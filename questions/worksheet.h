// SPDX-License-Identifier: GPL-2.0-or-later
// A question set as a worksheet to print: its questions in order, each as
// one line of text, with its answer for the key. korvtool worksheet and the
// page's "Print this set" both take their lines from here.
#pragma once
#include <cstdint>

#include "questions/question_record.h"

// A question shown on two screen lines of 40 reads as one line here.
inline constexpr int worksheet_question_size = question_text_size + 1;
inline constexpr int worksheet_answer_size = 48;  // "Oklahoma City (Oklahoma)" and the like

struct WorksheetLine {
    char question[worksheet_question_size];
    char answer[worksheet_answer_size];
};

// The lines of a question file of size bytes: one per whole record, at most
// max_questions. The question's two screen lines are joined by a space;
// characters that do not print become spaces. The answer is the state's
// name, or "Capital (State)" for a capital, or "(no answer)". Returns the
// number of lines, or 0 when the bytes hold no whole record.
int worksheet_lines(const uint8_t* set, int32_t size, WorksheetLine lines[max_questions]);
