// SPDX-License-Identifier: GPL-2.0-or-later
// Text on the screen: draw_text and its helpers, the program's extra glyphs,
// the entry cursor and the shared message buffer.
#pragma once
#include <cstdint>

constexpr int message_buffer_size = 100;
// One shared buffer for messages formatted with values before they are drawn.
extern char message_buffer[message_buffer_size];
extern int16_t entry_col, entry_row;
// The seven glyphs for codes 0x80-0x86 (56 bytes); higher codes draw blank.
constexpr int extra_glyph_count = 7;
extern const uint8_t extra_glyph_table[extra_glyph_count * 8];

void install_glyphs();
void draw_text(int16_t col, int16_t row, int16_t colour, int16_t background, int16_t xor_flag, const char* text);
void write_chars(int16_t colour, int16_t xor_flag, const char* text, int16_t count);
void draw_text_wrapped(int16_t col, int16_t row, int16_t colour, int16_t background, int16_t xor_flag,
                       const char* text);
void clear_line(int16_t row);
void move_text_cursor(int16_t col, int16_t row);
void put_char(int16_t character);
void erase_char();
