// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the fields of a question record without trusting its zeros.
#include "questions/question_record.h"

#include <cstring>

#include "states/geography_tables.h"

int field_length(const char* field, int field_size) {
    const void* zero = std::memchr(field, 0, static_cast<size_t>(field_size));
    return zero ? static_cast<int>(static_cast<const char*>(zero) - field) : field_size;
}

void copy_field(char* out, const char* field, int field_size) {
    int n = field_length(field, field_size);
    std::memcpy(out, field, static_cast<size_t>(n));
    out[n] = 0;
}

int answer_state(const QuestionRecord& record) {
    if (record.answer_number == 0 || record.answer_number > state_count) return -1;
    return record.answer_number - 1;
}

const char* answer_name(const QuestionRecord& record) {
    int s = answer_state(record);
    if (s < 0) return nullptr;
    return record.answer_is_capital == 1 ? capital_names[s] : state_names[s];
}
