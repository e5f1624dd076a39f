// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/editor_state.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "editor/question_fields.h"
#include "editor/question_list.h"
#include "editor/question_set.h"

void reset_editor_state() {
    std::memset(set_table, 0, sizeof set_table);
    set_length = 0;
    current_question = 1;
    std::fill(std::begin(fields), std::end(fields), TextField{});
    std::memset(answer_text, 0, sizeof answer_text);
    right_response_typed = 0;
}
