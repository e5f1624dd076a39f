// SPDX-License-Identifier: GPL-2.0-or-later
// A fresh headless machine for the screen tests, with the screen module's
// globals back at their program-start values.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "pc/trace.h"
#include "pc/video.h"
#include "screen/display.h"
#include "screen/text.h"
#include "sound/tune_player.h"
#include "tests/support/fresh_machine.h"
#include "tests/support/program_rules.h"
#include "tests/support/transcript.h"

namespace screen_test {

// A fresh machine with the tunes on.
inline headless::HeadlessHost& screen_machine(const std::string& keys = "", const ProgramRules& kind = game_rules,
                                              const std::string& start_time = "12:00:00.00") {
    headless::HeadlessHost& host = test_support::fresh_machine(keys, kind, start_time);
    sound_on = 1;
    return host;
}

using test_support::events;
using test_support::events_of;

inline int pixel(int x, int y) { return pc::bios_read_pixel(x, y); }

// Paints the whole graphics screen in one colour, as a picture would.
inline void paint_screen(int colour) {
    uint8_t byte = static_cast<uint8_t>(colour * 0x55);
    uint8_t* frame = pc::frame_buffer();
    for (int y = 0; y < 200; ++y)
        for (int i = 0; i < 80; ++i) frame[(y & 1) * 8192 + 80 * (y / 2) + i] = byte;
    pc::mark_video_changed();
}

inline std::vector<uint8_t> frame_copy() {
    return std::vector<uint8_t>(pc::frame_buffer(), pc::frame_buffer() + pc::frame_buffer_size);
}

// An image header followed by width / 4 * height data bytes.
inline std::vector<uint8_t> make_image(int width, int height) {
    std::vector<uint8_t> image(image_header_size + static_cast<size_t>(width / 4) * height);
    image[0] = static_cast<uint8_t>(width);
    image[1] = static_cast<uint8_t>(width >> 8);
    image[2] = static_cast<uint8_t>(height);
    image[3] = static_cast<uint8_t>(height >> 8);
    return image;
}

}  // namespace screen_test
