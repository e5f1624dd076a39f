// SPDX-License-Identifier: GPL-2.0-or-later
// CGA video: mode set, cursor, window clear, character and pixel services on
// the 16 KiB frame buffer, laid out as the real adapter lays it out.
#include "pc/video.h"

#include <cstring>

#include "pc/machine_reset.h"
#include "pc/trace.h"

namespace pc {
namespace {

VideoState state;

bool is_graphics(int mode) { return mode == 4 || mode == 5 || mode == 6; }
int columns_of(int mode) { return (mode == 2 || mode == 3 || mode == 6 || mode == 7) ? 80 : 40; }

// Byte offset of the pixel row y in the graphics frame buffer.
int row_offset(int y) { return (y & 1) * 8192 + 80 * (y >> 1); }

void changed() {
    ++state.generation;
    note_activity();
}

// One 8x8 character cell in mode 4 at text column col, row row.
void draw_cell_mode4(int col, int row, const uint8_t* glyph, int colour, bool xor_mode) {
    if (col < 0 || col >= 40 || row < 0 || row >= 25) return;
    for (int r = 0; r < 8; ++r) {
        int y = row * 8 + r;
        uint8_t* p = state.frame + row_offset(y) + col * 2;
        uint16_t bits = 0;  // 8 pixels, 2 bits each, leftmost in the top bits
        for (int i = 0; i < 8; ++i)
            if (glyph[r] & (0x80 >> i)) bits |= static_cast<uint16_t>((colour & 3) << (14 - 2 * i));
        if (xor_mode) {
            p[0] ^= static_cast<uint8_t>(bits >> 8);
            p[1] ^= static_cast<uint8_t>(bits);
        } else {
            p[0] = static_cast<uint8_t>(bits >> 8);
            p[1] = static_cast<uint8_t>(bits);
        }
    }
}

// One 8x8 character cell in mode 6 (one bit a pixel, 80 columns).
void draw_cell_mode6(int col, int row, const uint8_t* glyph, int colour, bool xor_mode) {
    if (col < 0 || col >= 80 || row < 0 || row >= 25) return;
    for (int r = 0; r < 8; ++r) {
        uint8_t* p = state.frame + row_offset(row * 8 + r) + col;
        uint8_t bits = (colour & 1) ? glyph[r] : 0;
        if (xor_mode)
            *p ^= bits;
        else
            *p = bits;
    }
}

const uint8_t blank_glyph[8] = {};

const uint8_t* glyph_for(uint8_t ch) { return glyph_of(state, ch); }

}  // namespace

VideoState& video() { return state; }
uint8_t* frame_buffer() { return state.frame; }
void mark_video_changed() { changed(); }

void reset_video() {
    state = VideoState{};
    // DOS starts in 80-column text; no program has set a mode yet.
    state.mode = 3;
    for (int i = 0; i < 80 * 25; ++i) {
        state.frame[2 * i] = ' ';
        state.frame[2 * i + 1] = 7;
    }
}

void bios_set_mode(int mode) {
    state.mode = static_cast<uint8_t>(mode);
    state.cursor_row = state.cursor_col = 0;
    if (is_graphics(mode)) {
        std::memset(state.frame, 0, sizeof state.frame);
        state.background = 0;
        state.palette = 1;  // the BIOS default for mode 4
    } else {
        for (int i = 0; i < 80 * 25; ++i) {
            state.frame[2 * i] = ' ';
            state.frame[2 * i + 1] = 7;
        }
        state.cursor_start = 6;
        state.cursor_end = 7;
    }
    changed();
    trace("mode " + std::to_string(mode));
}

void bios_set_cursor_type(int start, int end) {
    state.cursor_start = static_cast<uint8_t>(start);
    state.cursor_end = static_cast<uint8_t>(end);
    changed();
}

void bios_set_cursor_pos(int row, int col) {
    state.cursor_row = static_cast<uint8_t>(row);
    state.cursor_col = static_cast<uint8_t>(col);
    if (!is_graphics(state.mode)) changed();
}

void bios_get_cursor_pos(int* row, int* col) {
    *row = state.cursor_row;
    *col = state.cursor_col;
}

void bios_scroll_up(int lines, int attr, int top, int left, int bottom, int right) {
    int cols = columns_of(state.mode);
    if (right >= cols) right = cols - 1;
    if (bottom > 24) bottom = 24;
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    if (top > bottom || left > right) return;
    int height = bottom - top + 1;
    if (lines <= 0 || lines > height) lines = height;  // 0 clears the whole window
    if (is_graphics(state.mode)) {
        int bytes_per_cell = state.mode == 6 ? 1 : 2;
        uint8_t fill = 0;
        if (state.mode != 6) {
            int c = attr & 3;
            fill = static_cast<uint8_t>(c << 6 | c << 4 | c << 2 | c);
        } else {
            fill = (attr & 1) ? 0xFF : 0x00;
        }
        for (int row = top; row <= bottom; ++row) {
            int src_row = row + lines;
            for (int r = 0; r < 8; ++r) {
                uint8_t* dst = state.frame + row_offset(row * 8 + r) + left * bytes_per_cell;
                int n = (right - left + 1) * bytes_per_cell;
                if (src_row <= bottom)
                    std::memmove(dst, state.frame + row_offset(src_row * 8 + r) + left * bytes_per_cell, n);
                else
                    std::memset(dst, fill, n);
            }
        }
    } else {
        for (int row = top; row <= bottom; ++row) {
            int src_row = row + lines;
            for (int col = left; col <= right; ++col) {
                uint8_t* dst = state.frame + 2 * (row * cols + col);
                if (src_row <= bottom) {
                    const uint8_t* src = state.frame + 2 * (src_row * cols + col);
                    dst[0] = src[0];
                    dst[1] = src[1];
                } else {
                    dst[0] = ' ';
                    dst[1] = static_cast<uint8_t>(attr);
                }
            }
        }
    }
    changed();
}

void bios_write_char_attr(uint8_t ch, uint8_t attr, int count) {
    int cols = columns_of(state.mode);
    int col = state.cursor_col, row = state.cursor_row;
    for (int i = 0; i < count; ++i) {
        int c = col + i, r = row;
        r += c / cols;
        c %= cols;
        if (r > 24) break;
        if (state.mode == 4 || state.mode == 5)
            draw_cell_mode4(c, r, glyph_for(ch), attr & 3, (attr & 0x80) != 0);
        else if (state.mode == 6)
            draw_cell_mode6(c, r, glyph_for(ch), attr & 1, (attr & 0x80) != 0);
        else {
            state.frame[2 * (r * cols + c)] = ch;
            state.frame[2 * (r * cols + c) + 1] = attr;
        }
    }
    changed();
}

void bios_set_background(int value) {
    state.background = static_cast<uint8_t>(value & 0x1F);
    changed();
}

void bios_set_palette(int palette) {
    state.palette = static_cast<uint8_t>(palette & 1);
    changed();
}

void bios_write_pixel(int x, int y, int colour) {
    if (y < 0 || y >= 200 || x < 0) return;
    if (state.mode == 6) {
        if (x >= 640) return;
        uint8_t* p = state.frame + row_offset(y) + x / 8;
        uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
        if (colour & 0x80) {
            if (colour & 1) *p ^= bit;
        } else if (colour & 1)
            *p |= bit;
        else
            *p &= static_cast<uint8_t>(~bit);
    } else if (state.mode == 4 || state.mode == 5) {
        if (x >= 320) return;
        uint8_t* p = state.frame + row_offset(y) + x / 4;
        int shift = 6 - 2 * (x & 3);
        uint8_t bits = static_cast<uint8_t>((colour & 3) << shift);
        if (colour & 0x80)
            *p ^= bits;
        else
            *p = static_cast<uint8_t>((*p & ~(3 << shift)) | bits);
    } else {
        return;
    }
    changed();
}

int bios_read_pixel(int x, int y) {
    if (y < 0 || y >= 200 || x < 0) return 0;
    if (state.mode == 6) {
        if (x >= 640) return 0;
        return (state.frame[row_offset(y) + x / 8] >> (7 - (x & 7))) & 1;
    }
    if (state.mode == 4 || state.mode == 5) {
        if (x >= 320) return 0;
        return (state.frame[row_offset(y) + x / 4] >> (6 - 2 * (x & 3))) & 3;
    }
    return 0;
}

void bios_get_mode(int* mode, int* columns, int* page) {
    *mode = state.mode;
    *columns = columns_of(state.mode);
    *page = 0;
}

void set_extra_glyphs(const uint8_t* table, int count) {
    state.extra_glyphs = table;
    state.extra_glyph_count = table ? count : 0;
}

const uint8_t* glyph_of(const VideoState& s, uint8_t code) {
    if (code < 0x80 || !is_graphics(s.mode)) return font_glyph(code);
    int index = code - 0x80;
    if (s.extra_glyphs && index < s.extra_glyph_count) return s.extra_glyphs + 8 * index;
    return blank_glyph;
}

}  // namespace pc
