// SPDX-License-Identifier: GPL-2.0-or-later
// The set being edited: up to twenty question records and how many of them
// count. Shared by the menu, the question screens and the saving code.
#pragma once
#include <cstdint>

#include "questions/question_record.h"

// Zero when the editor starts and never cleared afterwards: a set that is
// loaded or written over it replaces only the records it uses.
extern QuestionRecord set_table[max_questions];
extern int16_t set_length;

inline constexpr int set_table_size = max_questions * question_record_size;  // 5120 bytes
