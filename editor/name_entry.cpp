// SPDX-License-Identifier: GPL-2.0-or-later
// The two name entries. Set names become file names, so only characters
// that every file system holds can be typed. A set name takes nine: the
// ninth character ends the entry by itself.
#include "editor/name_entry.h"

#include "editor/editor_console.h"
#include "questions/question_disk.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "screen/text.h"

namespace {

constexpr int16_t set_name_limit = set_name_length + 1;  // the name and its zero

bool ends_entry(int16_t key) { return key == key_return || key == 10 || key == key_escape || key == 0; }
bool is_letter_or_digit(int16_t key) {
    return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9');
}
bool goes_back(int16_t key) { return key == key_backspace || key == key_left; }

// Control characters and the spaces in front of the name go.
void tidy_set_name(char* name) {
    int out = 0;
    bool started = false;
    for (int in = 0; name[in]; ++in) {
        unsigned char c = static_cast<unsigned char>(name[in]);
        if (c < 0x20) continue;
        if (c == ' ' && !started) continue;
        started = true;
        name[out++] = static_cast<char>(c);
    }
    name[out] = 0;
}

void draw_cell(int16_t col, int16_t row, char c, int16_t background) {
    char one[2] = {c, 0};
    draw_text(col, row, 4, background, 0, one);
}

}  // namespace

int16_t type_set_name(char* buffer, int16_t limit, int16_t row, int16_t column) {
    move_text_cursor(column, row);
    int16_t typed = 0;
    int16_t key = 0;
    for (;;) {
        key = get_key(0);
        if (ends_entry(key)) break;
        if (goes_back(key)) {
            if (typed > 0) {
                erase_char();
                --typed;
            }
        } else if (is_letter_or_digit(key) || key == ' ' || key == '_') {
            buffer[typed++] = static_cast<char>(key);
            put_char(key);
            if (typed >= limit - 1) break;  // the last character the name takes ends the entry
        } else {
            ring_bell();
        }
    }
    buffer[typed] = 0;
    return key == key_escape ? 27 : 0;
}

void enter_set_name(char* name) {
    do {
        set_text_40();
        draw_text(0, 2, 3, 0, 0, "Name for these QUESTIONS: ");
        type_set_name(name, set_name_limit, 2, 27);
        tidy_set_name(name);
    } while (name[0] == 0);
}

int16_t enter_disk_name(char* buffer, int16_t limit, int16_t row, int16_t column) {
    int16_t typed = 0;
    int16_t key = 0;
    draw_cell(column, row, ' ', 14);
    for (;;) {
        key = get_key(0);
        if (ends_entry(key)) break;
        int16_t at = static_cast<int16_t>(column + typed);
        if (goes_back(key)) {
            if (typed > 0) {
                draw_cell(at, row, ' ', 0);
                --typed;
                draw_cell(static_cast<int16_t>(at - 1), row, ' ', 14);
            }
        } else if (is_letter_or_digit(key) || key == ' ') {
            // Once the name is full the cursor rests on the next cell and
            // further characters are dropped.
            if (typed < limit - 1) {
                buffer[typed++] = static_cast<char>(key);
                draw_cell(at, row, static_cast<char>(key), 0);
                draw_cell(static_cast<int16_t>(at + 1), row, ' ', 14);
            }
        } else {
            ring_bell();
        }
    }
    buffer[typed] = 0;
    return key == key_escape ? 27 : 0;
}
