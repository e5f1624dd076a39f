// SPDX-License-Identifier: GPL-2.0-or-later
// The CGA adapter and the video BIOS services (interrupt 10h) the programs use.
//
// Graphics modes keep the real 16 KiB frame buffer with its interleaved rows:
// even rows at 80 * (y / 2), odd rows at 8192 + 80 * (y / 2), four pixels a
// byte with the leftmost pixel in the two highest bits. Text modes keep
// character/attribute pairs in the same buffer, as the real adapter does.
#pragma once
#include <cstdint>

namespace pc {

constexpr int frame_buffer_size = 16384;

struct VideoState {
    uint8_t mode = 3;  // BIOS video mode: 1, 3, 4 or 6
    uint8_t frame[frame_buffer_size]{};
    uint8_t background = 0;  // colour-select register: low 4 bits colour 0 / border, bit 4 bright
    uint8_t palette = 0;     // 0 green/red/brown, 1 cyan/magenta/white
    uint8_t cursor_row = 0, cursor_col = 0;
    uint8_t cursor_start = 0x06, cursor_end = 0x07;  // scan lines; start bit 5 hides the cursor
    const uint8_t* extra_glyphs = nullptr;           // interrupt vector 1Fh: glyphs for 0x80 and up
    int extra_glyph_count = 0;                       // how many glyphs that table holds
    uint32_t generation = 0;  // bumped on every visible change, so hosts present only when needed
};

VideoState& video();

// Interrupt 10h services, by function number.
void bios_set_mode(int mode);                                                        // 00h
void bios_set_cursor_type(int start, int end);                                       // 01h
void bios_set_cursor_pos(int row, int col);                                          // 02h (page 0)
void bios_get_cursor_pos(int* row, int* col);                                        // 03h
void bios_scroll_up(int lines, int attr, int top, int left, int bottom, int right);  // 06h; 0 lines clears
void bios_write_char_attr(uint8_t ch, uint8_t attr, int count);                      // 09h
void bios_set_background(int value);                                                 // 0Bh sub-function 0
void bios_set_palette(int palette);                                                  // 0Bh sub-function 1
void bios_write_pixel(int x, int y, int colour);                                     // 0Ch; bit 7 of colour = xor
int bios_read_pixel(int x, int y);                                                   // 0Dh
void bios_get_mode(int* mode, int* columns, int* page);                              // 0Fh

// Interrupt vector 1Fh: the program's glyphs for codes 0x80 and up (8 bytes
// each), count of them. Codes past the table draw blank: the real vector
// points at a table of the program's own size, and what lies beyond it is
// no glyph.
void set_extra_glyphs(const uint8_t* table, int count);

// The 8 bytes of the glyph a character code draws with, for every code 0-255.
// The text modes show the whole character ROM (code page 437), as the CGA's
// character generator does; the graphics modes draw the ROM font below 0x80
// and the program's table from 0x80, blank past it, as the BIOS does.
const uint8_t* glyph_of(const VideoState& state, uint8_t code);

// Direct access to segment B800h. Callers that write must call mark_video_changed().
uint8_t* frame_buffer();
void mark_video_changed();

// The character ROM's 8x8 font, codes 0x00-0xFF (8 bytes a glyph, top row
// first, leftmost pixel in the highest bit).
const uint8_t* font_glyph(uint8_t code);

}  // namespace pc
