// SPDX-License-Identifier: GPL-2.0-or-later
// The locations form: its texts, places and attributes, and the editing keys.
#include "setup/locations_form.h"

#include <cstring>

#include "screen/display.h"
#include "screen/keys.h"
#include "screen/text.h"
#include "setup/locations.h"

int16_t editing_location = picture_location;
int16_t editing_position = 0;

namespace {

constexpr int16_t location_column = 50;
constexpr int16_t bright_white = 15;
// Attribute 4Fh (bright white on red) is colour 15 on background 8; 0Fh on background 0.
constexpr int16_t red_background = 8, black_background = 0;

int16_t location_row(int16_t which) { return static_cast<int16_t>(5 + 3 * which); }

void draw_item(int16_t col, int16_t row, int16_t background, const char* text) {
    draw_text(col, row, bright_white, background, 0, text);
}

void draw_location(int16_t which) {
    draw_item(location_column, location_row(which), red_background, location_text[which]);
}

// A blank just after a location's end, where its former last character was.
// The picture location may fill the row to column 79; nothing lies beyond.
void draw_blank_after(int16_t which, int16_t length, int16_t colour, int16_t background) {
    int16_t col = static_cast<int16_t>(location_column + length);
    if (col < 80) draw_text(col, location_row(which), colour, background, 0, " ");
}

void type_character(char c) {
    char* location = location_text[editing_location];
    int16_t length = static_cast<int16_t>(std::strlen(location));
    // A location never grows past what the game keeps of it, the backslash
    // that completion may add included: such keys are refused silently.
    // Appending lengthens and changes the last character; overwriting the
    // last character changes only that; overwriting inside changes neither.
    bool at_end = editing_position == length;
    if (at_end && !location_fits(editing_location, static_cast<int16_t>(length + 1), c)) return;
    if (editing_position == length - 1 && !location_fits(editing_location, length, c)) return;
    location[editing_position] = c;
    if (at_end) location[length + 1] = 0;
    const char one[2] = {c, 0};
    draw_item(static_cast<int16_t>(location_column + editing_position), location_row(editing_location), red_background,
              one);
    ++editing_position;
}

void delete_character() {
    char* location = location_text[editing_location];
    int16_t length = static_cast<int16_t>(std::strlen(location));
    if (editing_position >= length) return;
    if (length == 1) {
        location[0] = 0;
        draw_item(location_column, location_row(editing_location), black_background, " ");
        editing_position = 0;
        return;
    }
    std::memmove(location + editing_position, location + editing_position + 1,
                 static_cast<size_t>(length - editing_position));
    --length;
    draw_location(editing_location);
    draw_blank_after(editing_location, length, bright_white, black_background);
    if (editing_position == length) --editing_position;
}

void insert_space() {
    char* location = location_text[editing_location];
    int16_t length = static_cast<int16_t>(std::strlen(location));
    if (editing_position >= length) return;
    if (!location_fits(editing_location, static_cast<int16_t>(length + 1), location[length - 1])) return;
    std::memmove(location + editing_position + 1, location + editing_position,
                 static_cast<size_t>(length - editing_position + 1));
    location[editing_position] = ' ';
    ++length;
    draw_location(editing_location);
    draw_blank_after(editing_location, length, 0, 0);  // attribute 00h
}

}  // namespace

void draw_form() {
    draw_item(29, 2, red_background, "Korvanto Set-up");
    draw_item(1, 5, black_background, "Location (drive & directory) of Picture Disk: ");
    draw_location(picture_location);
    draw_item(1, 8, black_background, "Location (drive & directory) of Question Disk: ");
    draw_location(question_location);
    char hyphens[80];
    std::memset(hyphens, '-', 79);
    hyphens[79] = 0;
    draw_item(1, 10, red_background, hyphens);
    draw_item(17, 11, black_background, "Enter new locations for pictures and questions");
    draw_item(25, 12, black_background, "[RETURN] - to move down and up");
    draw_item(24, 13, black_background, "[DELETE] - to delete a character");
    draw_item(27, 14, black_background, "[INSERT] - insert a space");
    draw_item(25, 15, black_background, "Arrows to move right and left");
    draw_item(32, 16, black_background, "[ESC] - to quit");
}

void apply_form_key(int16_t key) {
    int16_t length = static_cast<int16_t>(std::strlen(location_text[editing_location]));
    if (key >= 0x20 && key <= 0x7F) {
        type_character(static_cast<char>(key));
    } else if (key == key_left) {
        if (editing_position > 0) --editing_position;
    } else if (key == key_right) {
        if (editing_position < length) ++editing_position;
    } else if (key == key_return || key == key_down) {
        editing_location = static_cast<int16_t>(1 - editing_location);
        editing_position = 0;
    } else if (key == key_delete) {
        delete_character();
    } else if (key == key_insert) {
        insert_space();
    }
    // Every other key is ignored: Up, Backspace and the other control characters.
}

void edit_locations() {
    editing_location = picture_location;
    editing_position = 0;
    for (;;) {
        set_cursor(static_cast<int16_t>(location_column + editing_position), location_row(editing_location));
        int16_t key = get_key(0);
        if (key == key_escape) return;
        apply_form_key(key);
    }
}
