// SPDX-License-Identifier: GPL-2.0-or-later
// Answers are typed as names and stored as state numbers.
#include "editor/answer_check.h"

#include <cstdio>
#include <cstring>

#include "editor/editor_console.h"
#include "editor/question_fields.h"
#include "screen/keys.h"
#include "screen/text.h"
#include "states/geography_tables.h"
#include "states/letters.h"

namespace {

// The longest right-response default that fits its field comes from an
// answer of 19 characters.
constexpr int longest_answer_for_default = 19;

bool same_name(const char* typed_upper, const char* name) {
    size_t n = std::strlen(name);
    if (std::strlen(typed_upper) != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (typed_upper[i] != ascii_upper(name[i])) return false;
    return true;
}

}  // namespace

void compose_right_response(char* response, const char* answer) {
    char text[message_buffer_size];
    std::snprintf(text, sizeof text, right_response_format, answer);
    copy_field(response, text, response_size - 1);
}

const char* editor_capital_name(int state) { return capital_names[static_cast<size_t>(state)]; }

const char* editor_answer_name(const QuestionRecord& record) {
    // A damaged file may hold a number beyond the table: treat it as no answer.
    if (record.answer_number == 0 || record.answer_number > state_count) return nullptr;
    int state = record.answer_number - 1;
    return record.answer_is_capital == 1 ? editor_capital_name(state) : state_names[static_cast<size_t>(state)];
}

int16_t match_answer(const char* text) {
    while (*text == ' ') ++text;
    char typed[response_size];
    size_t n = 0;
    for (; text[n] && n < sizeof typed - 1; ++n) typed[n] = ascii_upper(text[n]);
    typed[n] = 0;
    for (int s = 0; s < state_count; ++s)
        if (same_name(typed, state_names[static_cast<size_t>(s)])) return static_cast<int16_t>(s + 1);
    for (int s = 0; s < state_count; ++s)
        if (same_name(typed, editor_capital_name(s))) return static_cast<int16_t>(-(s + 1));
    for (const OtherSpelling& other : other_capital_spellings)
        if (same_name(typed, other.name)) return static_cast<int16_t>(-(other.state + 1));
    return 0;
}

int16_t check_answer(QuestionRecord* record) {
    int16_t r = match_answer(answer_text);
    if (r == 0) {
        draw_text(0, 18, 4, 14, 0, "YOUR ANSWER IS NOT A STATE OR CAPITAL");
        ring_bell();
        delay(25);
        clear_line(18);
        return 0;
    }
    record->answer_is_capital = r < 0 ? 1 : 0;
    record->answer_number = static_cast<uint8_t>(r < 0 ? -r : r);
    return 1;
}

int16_t finish_answer(QuestionRecord* record) {
    TextField& answer = fields[answer_field];
    // Trailing spaces go; the first character stays even when it is one.
    while (answer.length > 1 && answer.text[answer.length - 1] == ' ') --answer.length;
    answer.text[answer.length] = 0;
    if (!right_response_typed) {
        TextField& right = fields[right_response_field];
        if (answer.length <= longest_answer_for_default) {
            compose_right_response(right.text, answer.text);
            right.length = static_cast<int16_t>(std::strlen(right.text));
        }
        clear_line(right.row);
        right.text[right.length] = 0;
        draw_text(0, right.row, 4, 0, 0, right.text);
    }
    return check_answer(record);
}
