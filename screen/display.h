// SPDX-License-Identifier: GPL-2.0-or-later
// Display primitives: modes, colours, pixels, fills, image copies, the text
// cursor, the road pen and the time of day.
#pragma once
#include <cstdint>

// Which kind of screen the text routines draw on: 1 = 40x25 text, 3 = 80x25
// text, 4 = graphics; 0 at start, treated like graphics.
extern int16_t display_kind;
// The road pen's current point.
extern int16_t pen_x, pen_y;

// The image format: width, height, two reserved bytes, then rows of width / 4
// bytes in frame-buffer byte format. A full-screen picture is 16006 bytes.
constexpr int image_header_size = 6;
constexpr int full_screen_image_size = 16006;

void set_graphics_mode(int16_t high_res);
void set_text_mode();
void set_text_40();
void set_text_80();
void mark_graphics();
void clear_screen();
void set_colours(int16_t background, int16_t palette);
void plot(int16_t x, int16_t y, int16_t colour);
void flood_fill(int16_t x, int16_t y, int16_t colour);
void put_image(int16_t x, int16_t y, const uint8_t* image, int16_t mode);
void get_image(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* image);
void pen_step(int16_t dx, int16_t dy);
void pen_blot();
void set_cursor(int16_t col, int16_t row);
void set_cursor_shape(int16_t start, int16_t end);
void get_time(int16_t* hours, int16_t* minutes, int16_t* seconds, int16_t* hundredths);
