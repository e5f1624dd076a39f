// SPDX-License-Identifier: GPL-2.0-or-later
// korv-sdl-smoke: a small program for checking a host end to end. It draws
// on the graphics screen, sounds a short tone, reads one key and ends with
// exit code 0 when that key was 'x' (3 otherwise; 4 when the timer did not
// tick meanwhile), so a scripted run (--type "{wait 100}x") shows that the
// window opened, drew, took a key and kept the machine's time.
#include "pc/clock.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/timer.h"
#include "pc/video.h"
#include "programs/run_program.h"

namespace {

void smoke_main() {
    pc::bios_set_mode(4);
    pc::bios_set_background(1);
    pc::bios_set_palette(1);
    // A frame round the screen and a diagonal in the three palette colours.
    for (int x = 0; x < 320; ++x) {
        pc::bios_write_pixel(x, 0, 3);
        pc::bios_write_pixel(x, 199, 3);
    }
    for (int y = 0; y < 200; ++y) {
        pc::bios_write_pixel(0, y, 3);
        pc::bios_write_pixel(319, y, 3);
        pc::bios_write_pixel(y * 8 / 5, y, 1 + y % 3);
    }
    const char* text = "Press x";
    for (int i = 0; text[i]; ++i) {
        pc::bios_set_cursor_pos(12, 16 + i);
        pc::bios_write_char_attr(static_cast<uint8_t>(text[i]), 2, 1);
    }
    // 440 Hz for a tenth of a second: channel 2, square wave, then the gate.
    uint32_t divisor = pc::pit_hz / 440;
    pc::port_out(0x43, 0xB6);
    pc::port_out(0x42, static_cast<uint8_t>(divisor & 0xFF));
    pc::port_out(0x42, static_cast<uint8_t>(divisor >> 8));
    pc::port_out(0x61, pc::port_in(0x61) | 3);
    pc::wait_ms(100);
    pc::port_out(0x61, pc::port_in(0x61) & ~3);

    uint32_t ticks = pc::bios_tick_count();
    uint8_t key = pc::dos_read_key(false);
    if (key != 'x') pc::exit_program(3);
    // A key that comes a second later finds the 18.2 Hz tick gone on.
    pc::exit_program(pc::bios_tick_count() > ticks ? 0 : 4);
}

}  // namespace

int main(int argc, char** argv) {
    return host::run_program(argc, argv,
                             host::ProgramInfo{"korv-sdl-smoke", "Draws, sounds a tone and reads one key", smoke_main});
}
