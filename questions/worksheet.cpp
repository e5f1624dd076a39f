// SPDX-License-Identifier: GPL-2.0-or-later
// The worksheet's lines from the question records.
#include "questions/worksheet.h"

#include <cstdio>
#include <cstring>

#include "states/geography_tables.h"

namespace {

// Appends text[from, to) without its spaces at either end, with one space
// before it when out holds something already.
void append_trimmed(char* out, const char* text, int from, int to) {
    while (from < to && text[from] == ' ') ++from;
    while (to > from && text[to - 1] == ' ') --to;
    if (from == to) return;
    int n = static_cast<int>(std::strlen(out));
    if (n > 0) out[n++] = ' ';
    std::memcpy(out + n, text + from, static_cast<size_t>(to - from));
    out[n + to - from] = 0;
}

}  // namespace

int worksheet_lines(const uint8_t* set, int32_t size, WorksheetLine lines[max_questions]) {
    int count = size / question_record_size;
    if (count > max_questions) count = max_questions;
    for (int i = 0; i < count; ++i) {
        QuestionRecord record;
        std::memcpy(&record, set + i * question_record_size, question_record_size);
        char text[question_text_size];
        copy_field(text, record.question_text, question_text_size - 1);
        for (char* c = text; *c; ++c)
            if (*c < ' ' || *c > '~') *c = ' ';
        int length = static_cast<int>(std::strlen(text));
        WorksheetLine& line = lines[i];
        line.question[0] = 0;
        int first = length < question_line_length ? length : question_line_length;
        append_trimmed(line.question, text, 0, first);
        append_trimmed(line.question, text, first, length);
        int s = answer_state(record);
        if (s < 0)
            std::snprintf(line.answer, sizeof line.answer, "(no answer)");
        else if (record.answer_is_capital == 1)
            std::snprintf(line.answer, sizeof line.answer, "%s (%s)", capital_names[s], state_names[s]);
        else
            std::snprintf(line.answer, sizeof line.answer, "%s", state_names[s]);
    }
    return count;
}
