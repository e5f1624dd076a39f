// SPDX-License-Identifier: GPL-2.0-or-later
// Screen state to RGB, in the CGA colours, for every host and screenshot.
#include "pc/rgb.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pc {

// clang-format off
const uint32_t cga_colours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// The opt-in colour-safe palette: the colours the game's maps and the
// editor's warnings use in red against green, mapped to ones that stay apart
// under red-green colour blindness (blue, orange, white: the unvisited
// states, the visited ones and the trail; the Okabe-Ito colours). The others
// stay as they are.
const uint32_t colour_safe_colours[16] = {
    0x000000, 0x0000AA, 0x56B4E9, 0x00AAAA, 0xE69F00, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x0072B2, 0x55FFFF, 0xFFFFFF, 0xFF55FF, 0xE69F00, 0xFFFFFF,
};
// clang-format on

namespace {

const uint32_t* colours_in_use = cga_colours;

uint32_t cga(int index) { return colours_in_use[index & 15]; }

int row_offset(int y) { return (y & 1) * 8192 + 80 * (y >> 1); }

void render_graphics4(const VideoState& s, RgbImage& out) {
    out.width = 320;
    out.height = 200;
    out.pixels.assign(320 * 200, 0);
    bool bright = (s.background & 0x10) != 0;
    uint32_t colour[4];
    colour[0] = cga(s.background & 15);
    for (int i = 1; i < 4; ++i) {
        int index = s.palette ? 2 * i + 1 : 2 * i;  // palette 0: 2, 4, 6; palette 1: 3, 5, 7
        colour[i] = cga(index + (bright ? 8 : 0));
    }
    for (int y = 0; y < 200; ++y) {
        const uint8_t* row = s.frame + row_offset(y);
        for (int x = 0; x < 320; ++x) out.pixels[y * 320 + x] = colour[(row[x / 4] >> (6 - 2 * (x & 3))) & 3];
    }
}

void render_graphics6(const VideoState& s, RgbImage& out) {
    out.width = 640;
    out.height = 200;
    out.pixels.assign(640 * 200, 0);
    uint32_t fg = cga((s.background & 15) ? (s.background & 15) : 15);
    for (int y = 0; y < 200; ++y) {
        const uint8_t* row = s.frame + row_offset(y);
        for (int x = 0; x < 640; ++x) out.pixels[y * 640 + x] = ((row[x / 8] >> (7 - (x & 7))) & 1) ? fg : 0;
    }
}

// The cells of rows [row0, row1) and columns [col0, col1) into an image of
// the text screen's size.
void render_text_cells(const VideoState& s, RgbImage& out, int cols, bool blink_on, int row0, int row1, int col0,
                       int col1) {
    bool cursor_visible = (s.cursor_start & 0x60) != 0x20 && blink_on;
    for (int row = row0; row < row1; ++row) {
        for (int col = col0; col < col1; ++col) {
            uint8_t ch = s.frame[2 * (row * cols + col)];
            uint8_t attr = s.frame[2 * (row * cols + col) + 1];
            uint32_t fg = cga(attr & 15);
            uint32_t bg = cga((attr >> 4) & 7);
            if ((attr & 0x80) && !blink_on) fg = bg;  // the blink bit blinks the character
            const uint8_t* glyph = glyph_of(s, ch);
            bool cursor_here = cursor_visible && row == s.cursor_row && col == s.cursor_col;
            for (int r = 0; r < 8; ++r) {
                uint8_t bits = glyph[r];
                bool cursor_line = cursor_here && (s.cursor_start & 0x1F) <= (s.cursor_end & 0x1F) &&
                                   r >= (s.cursor_start & 0x1F) && r <= (s.cursor_end & 0x1F);
                if (cursor_here && (s.cursor_start & 0x1F) > (s.cursor_end & 0x1F))
                    cursor_line = r >= (s.cursor_start & 0x1F) || r <= (s.cursor_end & 0x1F);
                for (int i = 0; i < 8; ++i) {
                    bool on = (bits & (0x80 >> i)) || cursor_line;
                    out.pixels[(row * 8 + r) * out.width + col * 8 + i] = on ? fg : bg;
                }
            }
        }
    }
}

void render_text(const VideoState& s, RgbImage& out, int cols, bool blink_on) {
    out.width = cols * 8;
    out.height = 200;
    out.pixels.assign(static_cast<size_t>(out.width) * 200, 0);
    render_text_cells(s, out, cols, blink_on, 0, 25, 0, cols);
}

int text_columns(const VideoState& v) { return v.mode <= 1 ? 40 : 80; }

// The first cell from `cell` on (below `cells`) whose attribute has the
// blink bit, or `cells`. Four cells at a time are passed over while no byte
// of theirs has its top bit, as in most text screens none does.
int next_blinking_cell(const VideoState& v, int cell, int cells) {
    for (; cell < cells; ++cell) {
        if (cell % 4 == 0) {
            while (cell + 4 <= cells) {
                uint64_t eight;
                std::memcpy(&eight, &v.frame[2 * cell], sizeof eight);
                if (eight & 0x8080808080808080u) break;
                cell += 4;
            }
            if (cell >= cells) break;
        }
        if (v.frame[2 * cell + 1] & 0x80) return cell;
    }
    return cells;
}

}  // namespace

bool screen_blinks(const VideoState& v) {
    if (v.mode > 3) return false;
    int columns = text_columns(v);
    if ((v.cursor_start & 0x60) != 0x20 && v.cursor_row < 25 && v.cursor_col < columns) return true;
    return next_blinking_cell(v, 0, 25 * columns) < 25 * columns;
}

PixelBox blinking_box(const VideoState& v) {
    PixelBox box;
    if (v.mode > 3) return box;
    int columns = text_columns(v);
    int row0 = 25, row1 = 0, col0 = columns, col1 = 0;
    auto take = [&](int row, int col) {
        row0 = std::min(row0, row);
        row1 = std::max(row1, row + 1);
        col0 = std::min(col0, col);
        col1 = std::max(col1, col + 1);
    };
    if ((v.cursor_start & 0x60) != 0x20 && v.cursor_row < 25 && v.cursor_col < columns)
        take(v.cursor_row, v.cursor_col);
    for (int cell = next_blinking_cell(v, 0, 25 * columns); cell < 25 * columns;
         cell = next_blinking_cell(v, cell + 1, 25 * columns))
        take(cell / columns, cell % columns);
    if (row0 >= row1) return box;
    return PixelBox{col0 * 8, row0 * 8, (col1 - col0) * 8, (row1 - row0) * 8};
}

void render_rgb_box(const VideoState& state, bool blink_on, const PixelBox& box, RgbImage& image) {
    if (state.mode > 3 || box.w <= 0 || box.h <= 0) return;
    int columns = text_columns(state);
    if (image.width != columns * 8 || image.height != 200) return;
    int col0 = std::max(0, box.x / 8), col1 = std::min(columns, (box.x + box.w + 7) / 8);
    int row0 = std::max(0, box.y / 8), row1 = std::min(25, (box.y + box.h + 7) / 8);
    render_text_cells(state, image, columns, blink_on, row0, row1, col0, col1);
}

RgbImage render_rgb(const VideoState& state, bool blink_on) {
    RgbImage out;
    switch (state.mode) {
        case 4:
        case 5: render_graphics4(state, out); break;
        case 6: render_graphics6(state, out); break;
        case 0:
        case 1: render_text(state, out, 40, blink_on); break;
        default: render_text(state, out, 80, blink_on); break;
    }
    return out;
}

void use_colour_safe_palette(bool on) { colours_in_use = on ? colour_safe_colours : cga_colours; }
bool colour_safe_palette() { return colours_in_use == colour_safe_colours; }

}  // namespace pc
