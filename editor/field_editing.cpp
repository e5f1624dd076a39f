// SPDX-License-Identifier: GPL-2.0-or-later
// edit_fields: a cursor over the fields of the question screen. Field 0 has
// two rows; its position is the column, plus 40 on the second row.
#include "editor/field_editing.h"

#include <cstring>

#include "editor/answer_check.h"
#include "editor/editor_console.h"
#include "editor/question_fields.h"
#include "editor/question_screen.h"
#include "editor/yes_no.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "screen/text.h"

namespace {

constexpr int16_t last_column = screen_line_length - 1;

// Where the cursor is: a field, a row of it and a column.
struct Cursor {
    int field;
    int16_t row;
    int16_t col;
};

Cursor cursor;

TextField& current() { return fields[cursor.field]; }

bool on_second_line() { return cursor.field == question_field && cursor.row == fields[question_field].row + 1; }

int16_t position() { return static_cast<int16_t>(cursor.col + (on_second_line() ? screen_line_length : 0)); }

char char_at(const TextField& field, int16_t pos) { return pos < field.length ? field.text[pos] : ' '; }

// Draws one position of a field in 4 on background.
void draw_position(const TextField& field, int16_t pos, int16_t background) {
    char one[2] = {char_at(field, pos), 0};
    int16_t row = static_cast<int16_t>(field.row + pos / screen_line_length);
    draw_text(static_cast<int16_t>(pos % screen_line_length), row, 4, background, 0, one);
}

void draw_cursor() { draw_position(current(), position(), 14); }
void draw_under_cursor() { draw_position(current(), position(), 0); }

// Draws the field from a position to its end, each row as one text.
void draw_rest(const TextField& field, int16_t from) {
    int16_t pos = from;
    while (pos < field.length) {
        int16_t line_end = static_cast<int16_t>((pos / screen_line_length + 1) * screen_line_length);
        int16_t end = field.length < line_end ? field.length : line_end;
        char part[screen_line_length + 1];
        std::memcpy(part, field.text + pos, static_cast<size_t>(end - pos));
        part[end - pos] = 0;
        draw_text(static_cast<int16_t>(pos % screen_line_length),
                  static_cast<int16_t>(field.row + pos / screen_line_length), 4, 0, 0, part);
        pos = end;
    }
}

// Makes the text reach a position, with spaces, and keeps its zero behind it.
void extend_to(TextField& field, int16_t length) {
    while (field.length < length) field.text[field.length++] = ' ';
    field.text[field.length] = 0;
}

// Stores a character at the cursor; at the end of the text the field grows.
void store(char c) {
    TextField& field = current();
    int16_t pos = position();
    extend_to(field, pos);
    field.text[pos] = c;
    if (pos == field.length) {
        ++field.length;
        field.text[field.length] = 0;
    }
    draw_under_cursor();
}

void move_right() {
    if (cursor.col < last_column) {
        ++cursor.col;
    } else if (cursor.field == question_field && !on_second_line()) {
        cursor.row = static_cast<int16_t>(cursor.row + 1);
        cursor.col = 0;
    }
    // Elsewhere the cursor stays in the last column.
}

void move_left() {
    if (cursor.col > 0) {
        --cursor.col;
    } else if (on_second_line()) {
        cursor.row = fields[question_field].row;
        cursor.col = last_column;
    }
}

void note_typing_in_right_response() {
    if (cursor.field == right_response_field) right_response_typed = 1;
}

void insert_space() {
    TextField& field = current();
    int16_t pos = position();
    extend_to(field, pos);
    std::memmove(field.text + pos + 1, field.text + pos, static_cast<size_t>(field.length - pos));
    field.text[pos] = ' ';
    ++field.length;
    if (field.length > field.longest) field.length = field.longest;  // the last character drops off
    field.text[field.length] = 0;
    draw_rest(field, pos);
    note_typing_in_right_response();
}

void delete_char() {
    TextField& field = current();
    int16_t pos = position();
    if (pos < field.length) {
        std::memmove(field.text + pos, field.text + pos + 1, static_cast<size_t>(field.length - pos - 1));
        --field.length;
        field.text[field.length] = 0;
    }
    if (cursor.field == question_field && !on_second_line()) clear_line(static_cast<int16_t>(field.row + 1));
    draw_rest(field, pos);
    // One space blanks the character that was last before.
    int16_t blank = pos > field.length ? pos : field.length;
    if (blank < field.longest) draw_position(field, blank, 0);
    note_typing_in_right_response();
}

// The cursor arrives in a field by Up, Down or RETURN: column 0 of its row.
void go_to_field(int field) {
    cursor.field = field;
    cursor.row = fields[field < text_field_count ? field : 0].row;
    cursor.col = 0;
}

// Row 3 of field 0 always starts at position 40.
void go_to_second_line() {
    extend_to(fields[question_field], screen_line_length);
    cursor.field = question_field;
    cursor.row = static_cast<int16_t>(fields[question_field].row + 1);
    cursor.col = 0;
}

bool question_text_empty() {
    const TextField& q = fields[question_field];
    for (int16_t i = 0; i < q.length; ++i)
        if (q.text[i] != ' ') return false;
    return true;
}

// Leaving the answer field checks the answer, except for a question without
// text: such a question is dropped anyway, so the author may move on freely.
bool answer_may_leave(QuestionRecord* record) {
    if (question_text_empty()) return true;
    return finish_answer(record) == 1;
}

void end_editing() {
    drop_default_right_response();
    trim_fields();
}

// Asks on row 17 whether the question is finished; true for Yes.
bool finished_with_question() {
    draw_text(0, 17, 4, 0, 0, "Are you finished with this question? ");
    bool yes = ask_yes_no(17, 37, 'N') == 'Y';
    clear_line(17);
    return yes;
}

void draw_help_lines() {
    clear_line(18);
    clear_line(19);
    draw_text(0, 19, 4, 14, 0, "----------------------------------------");
    draw_text(0, 20, 4, 0, 0, " ARROW KEYS TO MOVE CURSOR, ESC TO END");
    draw_text(0, 21, 4, 0, 0, " RETURN TO CHANGE FIELD. CTRL-I INSERT");
    // "CRTL-D" is the help line's own spelling, kept as the editor always showed it.
    draw_text(0, 22, 4, 0, 0, "     CRTL-D (OR DELETE) TO DELETE");
    clear_line(23);
}

}  // namespace

int16_t choose_display_mode(QuestionRecord* record) {
    draw_text(0, 17, 4, 14, 0, "----------------------------------------");
    draw_text(0, 18, 4, 0, 0, "HIT SPACE BAR FOR OPTIONS");
    for (;;) {
        draw_display_mode(record->display_mode);
        int16_t key = get_key(0);
        if (key >= 'a' && key <= 'z') key = static_cast<int16_t>(key - 'a' + 'A');
        if (key == key_space || key == key_right) {
            record->display_mode = static_cast<uint8_t>((record->display_mode + 1) % 3);
        } else if (key == key_return || key == key_down || key == key_escape) {
            clear_line(17);
            clear_line(18);
            return key;
        } else {
            ring_bell();
        }
    }
}

int16_t edit_fields(QuestionRecord* record) {
    answer_text[0] = 0;
    set_cursor_shape(8, 1);
    draw_help_lines();
    prepare_fields(record);
    go_to_field(question_field);
    draw_cursor();

    int16_t key = 0;
    bool done = false;
    while (!done) {
        bool in_mode_field = cursor.field == display_mode_field;
        key = in_mode_field ? choose_display_mode(record) : get_key(0);
        if (key == key_escape) {
            end_editing();
            done = true;
        } else if (in_mode_field) {
            // RETURN or Down: the question may be finished, or editing goes round to the top.
            if (finished_with_question()) {
                end_editing();
                done = true;
            } else {
                go_to_field(question_field);
            }
        } else if (key >= 0x20 && key <= 0x7F) {
            store(static_cast<char>(key));
            move_right();
            note_typing_in_right_response();
        } else if (key == key_right) {
            store(char_at(current(), position()));
            move_right();
        } else if (key == key_left || key == key_backspace) {
            draw_under_cursor();
            move_left();
        } else if (key == key_ctrl_i || key == key_insert) {
            insert_space();
        } else if (key == key_ctrl_d || key == key_delete) {
            delete_char();
        } else if (key == key_up) {
            draw_under_cursor();
            if (cursor.field == question_field && !on_second_line()) {
                if (fields[answer_field].length > 0 && finished_with_question()) {
                    end_editing();
                    done = true;
                }
                go_to_field(question_field);
            } else if (cursor.field == question_field) {
                go_to_field(question_field);
            } else if (cursor.field == answer_field) {
                if (answer_may_leave(record)) go_to_second_line();
            } else {
                go_to_field(cursor.field - 1);
            }
        } else if (key == key_return || key == key_down) {
            draw_under_cursor();
            if (cursor.field == answer_field) {
                if (answer_may_leave(record)) go_to_field(answer_field + 1);
            } else if (cursor.field == question_field && !on_second_line()) {
                go_to_second_line();
            } else {
                go_to_field(cursor.field + 1);
            }
        }
        if (!done && cursor.field != display_mode_field) draw_cursor();
    }
    return key == key_escape ? 1 : 0;
}
