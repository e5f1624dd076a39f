// SPDX-License-Identifier: GPL-2.0-or-later
// The question screen: the labels and the seven fields of one question.
#pragma once
#include <cstdint>

#include "questions/question_record.h"

void show_question_screen(const QuestionRecord& record, int16_t number);
// Clears rows 16 and 15 and names the display mode there.
void draw_display_mode(uint8_t display_mode);
