// SPDX-License-Identifier: GPL-2.0-or-later
// choose_and_load and load_set.
#include "editor/set_loading.h"

#include <cstdio>

#include "editor/editor_console.h"
#include "editor/question_set.h"
#include "editor/set_files.h"
#include "pc/dos_files.h"
#include "questions/file_chooser.h"
#include "screen/keys.h"
#include "screen/pictures.h"
#include "screen/text.h"

namespace {

// The whole records a set's file holds: a file shorter than its first byte
// says gives only the questions that are really in it.
int16_t records_in_file(const char* name) {
    char file[disk_file_name_size];
    pc::FindData found;
    if (!set_file_name(file, name, question_file_extension) || pc::dos_find_first(file, &found) != 0) return 0;
    uint32_t records = found.size / question_record_size;
    return static_cast<int16_t>(records > static_cast<uint32_t>(max_questions) ? max_questions : records);
}

}  // namespace

int16_t load_set(const char* name) {
    std::snprintf(message_buffer, message_buffer_size, "Loading %s", name);
    draw_text(10, 10, 3, 2, 0, message_buffer);
    char file[disk_file_name_size];
    // The editor asks for its sets in lower case; names match without regard to case.
    if (!set_file_name(file, name, ".qst")) return 0;
    if (load_file(reinterpret_cast<uint8_t*>(set_table), set_table_size, file, disk_none) != 1) return 0;
    return set_table[0].question_count;
}

int16_t choose_and_load(const char* title, char* name) {
    if (choose_question_file(title, name) == 0) return 0;
    int16_t count = load_set(name);
    if (count > max_questions) count = max_questions;
    if (count > 0) {
        int16_t present = records_in_file(name);
        if (count > present) count = present;
    }
    if (count == 0) {
        report_empty_set();
        flush_keys();
        get_key(0);
        return 0;
    }
    return count;
}
