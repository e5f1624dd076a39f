// SPDX-License-Identifier: GPL-2.0-or-later
// Display primitives on the video BIOS and the CGA frame buffer.
#include "screen/display.h"

#include "pc/clock.h"
#include "pc/trace.h"
#include "pc/video.h"

int16_t display_kind = 0;
int16_t pen_x = 0, pen_y = 0;

namespace {

constexpr int screen_width = 320, screen_height = 200;
constexpr int bytes_per_row = screen_width / 4;

// Byte offset of pixel row y in the interleaved frame buffer.
int row_offset(int y) { return (y & 1) * 8192 + bytes_per_row * (y >> 1); }

int read_u16(const uint8_t* p) { return p[0] | p[1] << 8; }

void write_u16(uint8_t* p, int value) {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

// Clears rows 0-24 of whatever mode is set: attribute 7 in the text modes,
// colour 0 in graphics; cursor home.
void clear_current_mode() {
    int mode = 0, columns = 0, page = 0;
    pc::bios_get_mode(&mode, &columns, &page);
    int fill = (mode < 4 || mode == 7) ? 7 : 0;
    pc::bios_scroll_up(0, fill, 0, 0, 24, columns - 1);
    pc::bios_set_cursor_pos(0, 0);
}

}  // namespace

void set_graphics_mode(int16_t high_res) {
    pc::bios_set_mode(4 + 2 * high_res);
    pc::bios_set_cursor_type(0x20, 0);  // cursor off
    pc::bios_set_cursor_pos(0, 0);
    pc::bios_set_background(0);
    pc::bios_set_palette(0);
    int mode = 0, columns = 0, page = 0;
    pc::bios_get_mode(&mode, &columns, &page);
    pc::bios_scroll_up(0, 0, 0, 0, 24, columns - 1);
    pc::bios_set_cursor_pos(0, 0);
}

void set_text_mode() {
    pc::bios_set_mode(3);
    clear_current_mode();
}

void set_text_40() {
    pc::bios_set_mode(1);
    display_kind = 1;
}

void set_text_80() {
    pc::bios_set_mode(3);
    display_kind = 3;
}

void mark_graphics() { display_kind = 4; }

void clear_screen() { clear_current_mode(); }

void set_colours(int16_t background, int16_t palette) {
    pc::tracef("colours %d %d", background, palette);
    pc::bios_set_background(background);
    pc::bios_set_palette(palette);
}

void plot(int16_t x, int16_t y, int16_t colour) {
    if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return;
    pc::bios_write_pixel(x, y, colour & 3);
}

namespace {

// Seeds are packed as x + 320 * y, which fits 16 bits for every pixel.
//
// Capacity: the spans painted in one row never overlap and are separated by
// at least one pixel that is not the target colour (where painting stopped,
// and such a pixel never becomes the target colour). The seeds pushed from
// one row's spans into a neighbouring row lie inside those spans, one per
// run of target pixels, so any two of them are at least two pixels apart:
// at most 160 seeds ever reach a row from the row above and 160 from the row
// below. The stack can therefore never hold more than 320 x 200 seeds plus
// the first one, whatever the region's shape.
constexpr int seed_capacity = screen_width * screen_height + 1;
uint16_t seed_stack[seed_capacity];

// Pushes one seed for each run of target pixels in row y between x = right
// and x = left (both inclusive, scanning right to left), at the run's
// rightmost pixel within that range.
void push_runs(int left, int right, int y, int target, int* top) {
    if (y < 0 || y >= screen_height) return;
    int x = right;
    while (x >= left) {
        if (pc::bios_read_pixel(x, y) == target) {
            if (*top < seed_capacity) seed_stack[(*top)++] = static_cast<uint16_t>(x + screen_width * y);
            while (x >= 0 && pc::bios_read_pixel(x, y) == target) --x;
        }
        --x;
    }
}

}  // namespace

void flood_fill(int16_t x, int16_t y, int16_t colour) {
    if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return;
    int fill = colour & 3;
    int target = pc::bios_read_pixel(x, y);
    // Filling with the target colour would find the painted pixels again
    // and never end; nothing changes in that case.
    if (fill == target) return;
    int top = 0;
    seed_stack[top++] = static_cast<uint16_t>(x + screen_width * y);
    while (top > 0) {
        int seed = seed_stack[--top];
        int sx = seed % screen_width, sy = seed / screen_width;
        int left = sx;
        while (left >= 0 && pc::bios_read_pixel(left, sy) == target) {
            pc::bios_write_pixel(left, sy, fill);
            --left;
        }
        int right = sx + 1;
        while (right < screen_width && pc::bios_read_pixel(right, sy) == target) {
            pc::bios_write_pixel(right, sy, fill);
            ++right;
        }
        push_runs(left + 1, right - 1, sy - 1, target, &top);
        push_runs(left + 1, right - 1, sy + 1, target, &top);
    }
}

void put_image(int16_t x, int16_t y, const uint8_t* image, int16_t mode) {
    if (mode != 1 && mode != 3) return;
    int width = read_u16(image), height = read_u16(image + 2);
    int stride = width / 4;
    int left = x, top = y;

    int skip_left = 0, count = stride;
    int x2 = left + width - 1;
    if (left < 0) {
        if (x2 < 0) return;
        skip_left = -left / 4;
        count = stride - skip_left;
        left = 0;
    } else if (left >= screen_width) {
        return;
    } else if (x2 >= screen_width) {
        count = (screen_width - left) / 4;
    }

    int rows = height, skip_rows = 0;
    if (top < 0) {
        if (top + height - 1 < 0) return;
        rows = height + top;
        skip_rows = -top;
        top = 0;
    } else if (top >= screen_height) {
        return;
    } else if (top + height - 1 >= screen_height - 1) {
        rows = screen_height - top;
    }

    // An image wider or taller than the screen, placed left of or above it,
    // would still run past the right edge or the bottom row: clip those too,
    // so nothing is ever written outside the screen.
    int column = left / 4;
    if (count > bytes_per_row - column) count = bytes_per_row - column;
    if (rows > screen_height - top) rows = screen_height - top;
    if (count <= 0 || rows <= 0) return;

    uint8_t* frame = pc::frame_buffer();
    const uint8_t* source = image + image_header_size + skip_rows * stride + skip_left;
    for (int r = 0; r < rows; ++r, source += stride) {
        uint8_t* destination = frame + row_offset(top + r) + column;
        if (mode == 1) {
            for (int i = 0; i < count; ++i) destination[i] = source[i];
        } else {
            for (int i = 0; i < count; ++i) destination[i] ^= source[i];
        }
    }
    pc::mark_video_changed();
}

void get_image(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* image) {
    int width = x2 - x1 + 1, height = y2 - y1 + 1;
    write_u16(image, width);
    write_u16(image + 2, height);
    int stride = width / 4;
    const uint8_t* frame = pc::frame_buffer();
    uint8_t* destination = image + image_header_size;
    for (int y = y1; y <= y2; ++y, destination += stride) {
        const uint8_t* source = frame + row_offset(y) + x1 / 4;
        for (int i = 0; i < stride; ++i) destination[i] = source[i];
    }
}

void pen_step(int16_t dx, int16_t dy) {
    pen_x = static_cast<int16_t>(pen_x + dx);
    pen_y = static_cast<int16_t>(pen_y + dy);
    plot(pen_x, pen_y, 2);
}

void pen_blot() {
    pen_step(1, 0);
    pen_step(-1, -1);
    pen_step(-1, 1);
    pen_step(1, 1);
    pen_step(0, -1);
}

void set_cursor(int16_t col, int16_t row) { pc::bios_set_cursor_pos(row, col); }

void set_cursor_shape(int16_t start, int16_t end) { pc::bios_set_cursor_type(start, end); }

void get_time(int16_t* hours, int16_t* minutes, int16_t* seconds, int16_t* hundredths) {
    pc::TimeOfDay t = pc::dos_get_time();
    *hours = static_cast<int16_t>(t.hours);
    *minutes = static_cast<int16_t>(t.minutes);
    *seconds = static_cast<int16_t>(t.seconds);
    *hundredths = static_cast<int16_t>(t.hundredths);
}
