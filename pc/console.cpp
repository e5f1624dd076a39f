// SPDX-License-Identifier: GPL-2.0-or-later
// DOS console output as teletype text at the cursor (BIOS function 0Eh),
// or on the real standard output before any screen exists.
#include "pc/console.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "pc/clock.h"
#include "pc/machine_reset.h"
#include "pc/timer.h"
#include "pc/trace.h"
#include "pc/video.h"

namespace pc {
namespace {

uint32_t generation_at_reset = 0;

// The BIOS beep for BEL: 896 Hz for about half a second.
void beep() {
    port_out(0x43, 0xB6);
    port_out(0x42, 1331 & 0xFF);
    port_out(0x42, 1331 >> 8);
    uint8_t old = port_in(0x61);
    port_out(0x61, old | 3);
    wait_ms(500);
    port_out(0x61, old & ~3);
}

void teletype(char c) {
    int mode, cols, page;
    bios_get_mode(&mode, &cols, &page);
    int row, col;
    bios_get_cursor_pos(&row, &col);
    switch (c) {
        case '\a': beep(); return;
        case '\r': col = 0; break;
        case '\n': ++row; break;
        case '\b':
            if (col > 0) --col;
            break;
        default:
            bios_write_char_attr(static_cast<uint8_t>(c), mode >= 4 ? 3 : 7, 1);
            if (++col >= cols) {
                col = 0;
                ++row;
            }
            break;
    }
    if (row > 24) {
        bios_scroll_up(1, mode >= 4 ? 0 : 7, 0, 0, 24, cols - 1);
        row = 24;
    }
    bios_set_cursor_pos(row, col);
}

// Anything the program has put on the screen since the start puts the
// console there too.
bool console_on_screen() { return video().generation != generation_at_reset; }

}  // namespace

void reset_console() { generation_at_reset = video().generation; }

void console_write(const char* text, size_t length) {
    if (length == 0) return;
    trace("console " + quoted(std::string(text, length)));
    if (!console_on_screen()) {
        std::fwrite(text, 1, length, stdout);
        std::fflush(stdout);
        return;
    }
    for (size_t i = 0; i < length; ++i) teletype(text[i]);
}

void console_write(const char* text) { console_write(text, std::strlen(text)); }
void console_char(char c) { console_write(&c, 1); }

}  // namespace pc
