// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's one set in memory.
#include "editor/question_set.h"

QuestionRecord set_table[max_questions];
int16_t set_length = 0;
