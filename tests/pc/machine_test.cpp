// SPDX-License-Identifier: GPL-2.0-or-later
// The hardware model: the timer's interrupt rate, the speaker, the keyboard
// buffer, the frame-buffer layout and the RGB colours.
#include <gtest/gtest.h>

#include "hosts/headless/headless_host.h"
#include "pc/keyboard.h"
#include "pc/rgb.h"
#include "pc/timer.h"
#include "pc/video.h"

namespace {

int ticks = 0;
void count_tick() {
    ++ticks;
    pc::end_of_interrupt();
}

void fresh(bool keep_speaker_events = false) {
    headless::Options o;
    o.embedded = true;
    o.keep_speaker_events = keep_speaker_events;
    headless::start(o);
}

TEST(Timer, ChannelZeroDivisorSetsTheInterruptRate) {
    fresh();
    ticks = 0;
    pc::set_timer_vector(count_tick);
    pc::port_out(0x43, 0x36);
    pc::port_out(0x40, 0x00);
    pc::port_out(0x40, 0x40);  // 16384: 72.83 Hz
    pc::run_timer(10 * pc::pit_hz);
    EXPECT_EQ(ticks, 728);  // 10 s * 1193182 / 16384 = 728.3
    pc::set_timer_vector(nullptr);
    uint32_t before = pc::bios_tick_count();
    pc::port_out(0x43, 0x36);
    pc::port_out(0x40, 0);
    pc::port_out(0x40, 0);  // 0 means 65536: 18.2 Hz
    pc::run_timer(10 * pc::pit_hz);
    EXPECT_EQ(pc::bios_tick_count() - before, 182u);
}

TEST(Timer, SpeakerSoundsOnlyWithBothGateBitsAndRecordsChanges) {
    fresh(true);
    pc::port_out(0x43, 0xB6);
    pc::port_out(0x42, 6088 & 0xFF);
    pc::port_out(0x42, 6088 >> 8);
    EXPECT_FALSE(pc::speaker_state().on);
    pc::port_out(0x61, 1);
    EXPECT_FALSE(pc::speaker_state().on);
    pc::port_out(0x61, 3);
    EXPECT_TRUE(pc::speaker_state().on);
    EXPECT_EQ(pc::speaker_state().divisor, 6088u);
    pc::run_timer(1000);
    pc::port_out(0x61, 0);
    auto& events = pc::speaker_events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].state.on);
    EXPECT_EQ(events[1].clock - events[0].clock, 1000u);

    // A headless run that nobody listens to keeps none.
    fresh();
    pc::port_out(0x61, 3);
    pc::port_out(0x61, 0);
    EXPECT_TRUE(pc::speaker_events().empty());
}

TEST(Keyboard, BufferHoldsFifteenKeys) {
    fresh();
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(pc::kbd_push('a', 0x1E));
    EXPECT_FALSE(pc::kbd_push('b', 0x30));
    EXPECT_EQ(pc::kbd_count(), 15);
}

TEST(Video, GraphicsRowsAreInterleaved) {
    fresh();
    pc::bios_set_mode(4);
    pc::bios_write_pixel(0, 0, 3);
    pc::bios_write_pixel(5, 1, 2);
    pc::bios_write_pixel(319, 199, 1);
    const uint8_t* fb = pc::frame_buffer();
    EXPECT_EQ(fb[0], 0xC0);
    EXPECT_EQ(fb[8192 + 1], 0x20);
    EXPECT_EQ(fb[8192 + 80 * 99 + 79], 0x01);
    EXPECT_EQ(pc::bios_read_pixel(5, 1), 2);
    pc::bios_write_pixel(5, 1, 0x83);  // exclusive-or
    EXPECT_EQ(pc::bios_read_pixel(5, 1), 1);
}

TEST(Video, RgbUsesTheCgaPalettes) {
    fresh();
    pc::bios_set_mode(4);
    struct Case {
        int background, palette, colour;
        uint32_t rgb;
    } cases[] = {
        {16, 0, 1, 0x55FF55}, {16, 0, 2, 0xFF5555}, {16, 0, 3, 0xFFFF55}, {0, 0, 3, 0xAA5500},
        {24, 1, 0, 0x555555}, {24, 1, 1, 0x55FFFF}, {24, 1, 2, 0xFF55FF}, {8, 1, 3, 0xAAAAAA},
    };
    for (const auto& c : cases) {
        pc::bios_set_background(c.background);
        pc::bios_set_palette(c.palette);
        pc::bios_write_pixel(0, 0, c.colour);
        EXPECT_EQ(pc::render_rgb(pc::video()).pixels[0], c.rgb) << c.background << "," << c.palette << "," << c.colour;
    }
}

TEST(Video, TextModeAttributesAndBlink) {
    fresh();
    pc::bios_set_mode(1);
    pc::bios_write_char_attr(0xDB & 0x7F, 0x9E, 1);  // blinking yellow on blue
    auto on = pc::render_rgb(pc::video(), true);
    auto off = pc::render_rgb(pc::video(), false);
    EXPECT_EQ(on.width, 320);
    bool any_yellow = false;
    for (int i = 0; i < 8; ++i) any_yellow |= on.pixels[2 * 320 + i] == 0xFFFF55;
    EXPECT_TRUE(any_yellow);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(off.pixels[2 * 320 + i], 0x0000AAu);
}

// Only the cells that blink are drawn again when the phase turns: the box
// holds the cursor and every blinking character, and redrawing it in the
// other phase gives the same picture as rendering everything in that phase.
TEST(Video, BlinkingBoxRedrawsWhatAFullRenderWould) {
    struct Case {
        const char* what;
        int mode;
        int cursor_row, cursor_col;
        int blink_row, blink_col;  // -1: no blinking character
        pc::PixelBox box;
        int other_row = -1, other_col = -1;  // a second blinking character
        uint8_t fill = 'A';                  // the screen's other characters
    } cases[] = {
        {"the cursor alone, 80 columns", 3, 4, 10, -1, -1, {80, 32, 8, 8}},
        {"the cursor and a blinking character", 1, 2, 3, 20, 30, {24, 16, 224, 152}},
        {"a blinking character, the cursor hidden", 1, -1, -1, 7, 0, {0, 56, 8, 8}},
        // Characters with their top bit, which is no blink bit; the last cell and one between groups of four.
        {"two among high characters", 3, -1, -1, 24, 79, {40, 24, 600, 176}, 3, 5, 0xDB},
    };
    for (const Case& c : cases) {
        fresh();
        pc::bios_set_mode(c.mode);
        pc::bios_set_cursor_pos(0, 0);
        pc::bios_write_char_attr(c.fill, 0x1E, 2000);
        if (c.blink_row >= 0) {
            pc::bios_set_cursor_pos(c.blink_row, c.blink_col);
            pc::bios_write_char_attr('B', 0x9E, 1);
        }
        if (c.other_row >= 0) {
            pc::bios_set_cursor_pos(c.other_row, c.other_col);
            pc::bios_write_char_attr('C', 0x9E, 1);
        }
        if (c.cursor_row >= 0)
            pc::bios_set_cursor_pos(c.cursor_row, c.cursor_col);
        else
            pc::bios_set_cursor_type(0x20, 0);  // hidden
        pc::PixelBox box = pc::blinking_box(pc::video());
        EXPECT_EQ(box.x, c.box.x) << c.what;
        EXPECT_EQ(box.y, c.box.y) << c.what;
        EXPECT_EQ(box.w, c.box.w) << c.what;
        EXPECT_EQ(box.h, c.box.h) << c.what;
        for (bool phase : {false, true}) {
            pc::RgbImage image = pc::render_rgb(pc::video(), !phase);
            pc::render_rgb_box(pc::video(), phase, box, image);
            EXPECT_EQ(image.pixels, pc::render_rgb(pc::video(), phase).pixels) << c.what << " phase " << phase;
        }
    }
    pc::bios_set_mode(4);
    EXPECT_EQ(pc::blinking_box(pc::video()).w, 0);
}

}  // namespace
