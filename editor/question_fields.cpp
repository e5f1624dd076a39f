// SPDX-License-Identifier: GPL-2.0-or-later
// Filling and trimming the fields of the question being edited.
#include "editor/question_fields.h"

#include <cstdio>
#include <cstring>

#include "editor/answer_check.h"

TextField fields[text_field_count];
char answer_text[response_size];
int16_t right_response_typed = 0;

namespace {

constexpr int16_t field_rows[text_field_count] = {2, 5, 7, 9, 11, 13};

// Measures a field the way the editor treats it: up to its zero, never more
// than the field holds, and ends it there so that it is a string again.
void measure(TextField& field) {
    field.length = static_cast<int16_t>(field_length(field.text, field.longest));
    field.text[field.length] = 0;
}

void fill_default(char* response, const char* default_text) {
    if (response[0] == 0) std::snprintf(response, response_size, "%s", default_text);
}

}  // namespace

void prepare_fields(QuestionRecord* record) {
    char* texts[text_field_count] = {record->question_text,         answer_text,
                                     record->right_response,        record->first_wrong_response,
                                     record->second_wrong_response, record->third_wrong_response};
    for (int f = 0; f < text_field_count; ++f) {
        fields[f].text = texts[f];
        fields[f].longest = static_cast<int16_t>(f == question_field ? question_text_size - 1 : response_size - 1);
        fields[f].row = field_rows[f];
    }
    const char* name = editor_answer_name(*record);
    std::snprintf(answer_text, sizeof answer_text, "%s", name ? name : "");

    if (record->right_response[0] != 0) {
        right_response_typed = 1;
    } else {
        right_response_typed = 0;
        if (answer_text[0] != 0) compose_right_response(record->right_response, answer_text);
    }
    fill_default(record->first_wrong_response, default_first_wrong_response);
    fill_default(record->second_wrong_response, default_second_wrong_response);
    fill_default(record->third_wrong_response, default_third_wrong_response);
    for (TextField& field : fields) measure(field);
}

void trim_fields() {
    for (TextField& field : fields) {
        while (field.length > 0 && field.text[field.length - 1] == ' ') --field.length;
        // Zeros to the end of the field: nothing of an earlier, longer text
        // is left behind the new end to be written into the file.
        std::memset(field.text + field.length, 0, static_cast<size_t>(field.longest + 1 - field.length));
    }
}

void drop_default_right_response() {
    if (right_response_typed) return;
    TextField& field = fields[right_response_field];
    std::memset(field.text, 0, static_cast<size_t>(field.longest + 1));
    field.length = 0;
}
