// SPDX-License-Identifier: GPL-2.0-or-later
#include "questions/questions_state.h"

#include <cstring>

#include "questions/question_disk.h"

void reset_questions_state() { std::memset(file_names, 0, sizeof file_names); }
