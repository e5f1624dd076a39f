// SPDX-License-Identifier: GPL-2.0-or-later
// A small program drawn with the screen module, run headless from a key
// script the way the real programs are run. It leaves screen_demo.png and
// screen_demo.transcript in the build directory for a person to look at.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "pc/rgb.h"
#include "screen/keys.h"
#include "screen_machine.h"

using namespace screen_test;

namespace {

const std::string png_path = std::string(KORV_BINARY_DIR) + "/screen_demo.png";
const std::string transcript_path = std::string(KORV_BINARY_DIR) + "/screen_demo.transcript";

// A 16 x 8 arrow pointing right, in colour 3 (two bits a pixel).
uint8_t arrow[image_header_size + 4 * 8];

void make_arrow() {
    const char* rows[8] = {
        "........##......", "........####....", "################", "################",
        "################", "################", "........####....", "........##......",
    };
    arrow[0] = 16;
    arrow[2] = 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            if (rows[y][x] == '#')
                arrow[image_header_size + y * 4 + x / 4] |= static_cast<uint8_t>(3 << (6 - 2 * (x % 4)));
}

// The program: text in each colour, bars, exclusive-or text over a block,
// a filled frame, a road, and an image copied and exclusive-ored.
void screen_demo() {
    install_glyphs();
    set_graphics_mode(0);
    set_colours(24, 1);
    draw_text(12, 1, 3, 0, 0, "KORVANTO SCREEN");
    draw_text(2, 3, 1, 0, 0, "Colour 1");
    draw_text(14, 3, 2, 0, 0, "Colour 2");
    draw_text(26, 3, 3, 0, 0, "Colour 3");
    draw_text(2, 5, 2, 3, 0, " Iowa ");
    draw_text(14, 5, 3, 1, 0, " Ohio ");
    draw_text(26, 5, 1, 2, 0, " Utah ");

    for (int y = 56; y < 72; ++y)
        for (int x = 16; x < 112; ++x) plot(static_cast<int16_t>(x), static_cast<int16_t>(y), 2);
    draw_text(2, 7, 3, 0, 1, "XOR TEXT");

    for (int i = 0; i <= 60; ++i) {
        plot(static_cast<int16_t>(200 + i), 60, 1);
        plot(static_cast<int16_t>(200 + i), 100, 1);
    }
    for (int i = 0; i <= 40; ++i) {
        plot(200, static_cast<int16_t>(60 + i), 1);
        plot(260, static_cast<int16_t>(60 + i), 1);
    }
    flood_fill(230, 80, 3);

    pen_x = 20;
    pen_y = 120;
    for (int i = 0; i < 80; ++i) pen_step(1, (i / 10) % 2 ? 1 : -1);
    pen_blot();

    make_arrow();
    put_image(120, 112, arrow, 1);
    put_image(144, 112, arrow, 1);
    put_image(148, 112, arrow, 3);  // overlapping the second: the overlap cancels out

    draw_text_wrapped(0, 17, 3, 0, 0, "A text longer than one row goes on at the start of the next one.");
    draw_text(0, 24, 3, 0, 0, "Press a key");
    int16_t key = get_key(0);
    clear_line(24);
    draw_text(0, 24, 2, 0, 0, key == key_return ? "RETURN" : "another key");
    delay(50);
}

bool read_png(const std::string& path, pc::RgbImage* out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->pixels.resize(bytes.size() / 3);
    for (size_t i = 0; i < out->pixels.size(); ++i)
        out->pixels[i] = static_cast<uint32_t>(bytes[3 * i] << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2]);
    return true;
}

TEST(ScreenDemo, ScriptedRunGivesTranscriptAndScreenshot) {
    std::remove(png_path.c_str());
    headless::Options o;
    o.keys = "{shot screen_demo}{Enter}";
    o.shots_dir = KORV_BINARY_DIR;
    o.transcript_path = transcript_path;
    o.transcript_in_memory = true;
    program_rules = game_rules;
    display_kind = 0;
    ASSERT_EQ(headless::run_embedded(screen_demo, o), 0);

    std::vector<std::string> e = events();
    auto has = [&](const std::string& line) { return std::find(e.begin(), e.end(), line) != e.end(); };
    EXPECT_TRUE(has("mode 4"));
    EXPECT_TRUE(has("colours 24 1"));
    EXPECT_TRUE(has("text 12 1 3 0 0 \"KORVANTO SCREEN\""));
    EXPECT_TRUE(has("text 2 7 3 0 1 \"XOR TEXT\""));
    EXPECT_TRUE(has("text 0 17 3 0 0 \"A text longer than one row goes on at th\""));
    EXPECT_TRUE(has("text 0 18 3 0 0 \"e start of the next one.\""));
    EXPECT_TRUE(has("key 0x0D"));
    EXPECT_TRUE(has("clear 24"));
    EXPECT_TRUE(has("text 0 24 2 0 0 \"RETURN\""));
    EXPECT_TRUE(has("delay 50"));
    EXPECT_EQ(e.back(), "exit 0");
    std::ifstream file(transcript_path);
    std::stringstream written;
    written << file.rdbuf();
    EXPECT_NE(written.str().find("key 0x0D"), std::string::npos);

    // The screenshot shows the screen as it was while the program waited
    // for the key; only row 24 changed after that.
    pc::RgbImage shot;
    ASSERT_TRUE(read_png(png_path, &shot));
    pc::RgbImage now = pc::render_rgb(pc::video());
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 200);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(shot.pixels[y * 320 + x], now.pixels[y * 320 + x]) << x << "," << y;

    // Palette 1 bright on dark grey: white, bright magenta, bright cyan.
    const uint32_t grey = 0x555555, cyan = 0x55FFFF, magenta = 0xFF55FF, white = 0xFFFFFF;
    auto at = [&](int x, int y) { return shot.pixels[y * 320 + x]; };
    EXPECT_EQ(at(0, 0), grey);
    EXPECT_EQ(at(2 * 8 + 3, 5 * 8 + 7), white);  // the Iowa bar under its text
    EXPECT_EQ(at(230, 80), white);               // inside the filled frame
    EXPECT_EQ(at(200, 80), cyan);                // the frame itself
    EXPECT_EQ(at(199, 80), grey);                // outside it
    EXPECT_EQ(at(20, 70), magenta);              // the block under the exclusive-or text
    EXPECT_EQ(at(126, 114), white);              // the copied arrow
    EXPECT_EQ(at(150, 114), grey);               // where the two arrows cancel
    EXPECT_EQ(at(144, 114), white);              // the second arrow left of the overlap
    int lit_in_title = 0;
    for (int y = 8; y < 16; ++y)
        for (int x = 96; x < 216; ++x) lit_in_title += at(x, y) == white;
    EXPECT_GT(lit_in_title, 100);
    // Row 24 said "Press a key" in white at the shot, "RETURN" in magenta after it.
    int magenta_then = 0, magenta_now = 0;
    for (int y = 192; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            magenta_then += at(x, y) == magenta;
            magenta_now += now.pixels[y * 320 + x] == magenta;
        }
    EXPECT_EQ(magenta_then, 0);
    EXPECT_GT(magenta_now, 20);
}

}  // namespace
