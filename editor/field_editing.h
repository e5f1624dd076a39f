// SPDX-License-Identifier: GPL-2.0-or-later
// Full-screen editing of one question's seven fields.
#pragma once
#include <cstdint>

#include "questions/question_record.h"

// Returns 1 when editing ended with ESC, 0 when it ended with a Yes to
// "Are you finished with this question? ".
// The question's number is on the screen already (show_question_screen).
int16_t edit_fields(QuestionRecord* record);
// Field 6: Space or Right steps the display mode; RETURN, Down or ESC end
// the choice and are returned.
int16_t choose_display_mode(QuestionRecord* record);
