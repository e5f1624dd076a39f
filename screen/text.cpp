// SPDX-License-Identifier: GPL-2.0-or-later
// Text on the screen: one drawing routine for graphics and the text modes,
// the program's seven extra glyphs, and the entry cursor for typed answers.
#include "screen/text.h"

#include <cstring>

#include "pc/trace.h"
#include "pc/video.h"
#include "screen/display.h"
#include "screen/program_rules.h"

char message_buffer[message_buffer_size];
int16_t entry_col = 0, entry_row = 0;

// Codes 0x80-0x86, one byte a pixel row from the top, leftmost pixel in the
// highest bit. The solid block is what draws coloured bars behind text.
const uint8_t extra_glyph_table[extra_glyph_count * 8] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // 0x80 solid block
    0xCC, 0x00, 0xCC, 0xCC, 0xCC, 0xCC, 0x76, 0x00,  // 0x81 small u with diaeresis
    0xCC, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0x76, 0x00,  // 0x82 small a with diaeresis
    0xCC, 0x00, 0x78, 0xCC, 0xCC, 0xCC, 0x78, 0x00,  // 0x83 small o with diaeresis
    0x38, 0x6C, 0x66, 0x6C, 0x68, 0x64, 0xF6, 0x0E,  // 0x84 sharp s
    0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00,  // 0x85 horizontal bar, rows 3 and 4
    0x0C, 0x0C, 0x0C, 0xFC, 0xFC, 0x00, 0x00, 0x00,  // 0x86 corner: stroke down meets bar from the left
};

namespace {

constexpr uint8_t solid_block = 0x80;
constexpr int row_length = 40;

void write_repeated(uint8_t ch, uint8_t attribute, int count) { pc::bios_write_char_attr(ch, attribute, count); }

}  // namespace

void install_glyphs() { pc::set_extra_glyphs(extra_glyph_table, extra_glyph_count); }

void draw_text(int16_t col, int16_t row, int16_t colour, int16_t background, int16_t xor_flag, const char* text) {
    int16_t n = static_cast<int16_t>(std::strlen(text));
    pc::tracef("text %d %d %d %d %d %Q", col, row, colour, background, xor_flag, text);
    if (display_kind == 1 || display_kind == 3) {
        set_cursor(col, row);
        write_chars(static_cast<int16_t>(colour + 8 * background), xor_flag, text, n);
    } else if (background == 0) {
        set_cursor(col, row);
        write_chars(colour, xor_flag, text, n);
    } else {
        // A bar of solid blocks in the background colour, then the text
        // combined into it by exclusive-or with (colour xor background):
        // glyph pixels come out in the colour, the rest stays the bar.
        set_cursor(col, row);
        write_repeated(solid_block, static_cast<uint8_t>(background | (xor_flag ? 0x80 : 0)), n);
        set_cursor(col, row);
        write_chars(static_cast<int16_t>((colour ^ background) & 3), 1, text, n);
    }
}

void write_chars(int16_t colour, int16_t xor_flag, const char* text, int16_t count) {
    if (count == 0) return;
    // The game's text is always in the four graphics colours, also in its
    // 40-column chooser; the editor and the set-up use the whole attribute.
    int attribute = program_rules.text_in_graphics_colours ? (colour & 3) : colour;
    if (xor_flag) attribute += 128;
    for (int i = 0; i < count; ++i) {
        write_repeated(static_cast<uint8_t>(text[i]), static_cast<uint8_t>(attribute), 1);
        int row = 0, col = 0;
        pc::bios_get_cursor_pos(&row, &col);
        pc::bios_set_cursor_pos(row, col + 1);
    }
}

void draw_text_wrapped(int16_t col, int16_t row, int16_t colour, int16_t background, int16_t xor_flag,
                       const char* text) {
    size_t n = std::strlen(text);
    if (n <= static_cast<size_t>(row_length)) {
        draw_text(col, row, colour, background, xor_flag, text);
        return;
    }
    // The text may itself be a message formatted into the message buffer:
    // keep its second part aside before the first part is put there. A rest
    // longer than the buffer holds is cut at the buffer's end.
    char rest[message_buffer_size];
    std::strncpy(rest, text + row_length, sizeof rest - 1);
    rest[sizeof rest - 1] = '\0';
    std::memmove(message_buffer, text, row_length);
    message_buffer[row_length] = '\0';
    draw_text(col, row, colour, background, xor_flag, message_buffer);
    std::strcpy(message_buffer, rest);
    draw_text(0, static_cast<int16_t>(row + 1), colour, background, xor_flag, message_buffer);
}

void clear_line(int16_t row) {
    pc::tracef("clear %d", row);
    pc::bios_set_cursor_pos(row, 0);
    write_repeated(' ', 3, row_length);
}

void move_text_cursor(int16_t col, int16_t row) {
    set_cursor(col, row);
    entry_col = col;
    entry_row = row;
}

void put_char(int16_t character) {
    char one[2] = {static_cast<char>(character), '\0'};
    draw_text(entry_col, entry_row, 3, 0, 0, one);
    ++entry_col;
}

void erase_char() {
    --entry_col;
    draw_text(entry_col, entry_row, 3, 0, 0, " ");
    // The editor's fields show the hardware cursor where the next character goes.
    if (program_rules.cursor_at_entry) set_cursor(entry_col, entry_row);
}
