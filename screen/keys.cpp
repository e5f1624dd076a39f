// SPDX-License-Identifier: GPL-2.0-or-later
// Key reading, the waiting-key test, flushing and delays on the DOS console
// services, the BIOS keyboard buffer and the time of day.
#include "screen/keys.h"

#include <cstdio>

#include "pc/clock.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/trace.h"
#include "screen/display.h"
#include "screen/program_rules.h"
#include "sound/tune_player.h"

namespace {

constexpr uint8_t alt_s_scan = 0x1F;

// The game takes Ctrl-C as an ordinary character; the editor and the set-up
// leave it to DOS break handling.
bool break_checking() { return program_rules.ctrl_break_checked; }

void trace_key(int16_t code) { pc::tracef("key 0x%02X", code & 0xFFFF); }

int hundredths_into_minute(uint32_t* of_day = nullptr) {
    int16_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
    get_time(&hours, &minutes, &seconds, &hundredths);
    if (of_day) *of_day = (hours * 60u + minutes) * 6000u + seconds * 100u + hundredths;
    return seconds * 100 + hundredths;
}

constexpr uint32_t hundredths_per_day = 24u * 60 * 6000;

}  // namespace

int16_t read_key_raw() { return pc::dos_read_key(break_checking()); }

int16_t key_waiting() {
    if (break_checking()) return pc::dos_key_waiting(true) ? 1 : 0;
    return pc::bios_key_waiting() ? 1 : 0;
}

int16_t get_key(int16_t discard_extended) {
    int16_t code = read_key_raw();
    if (code == 0) {
        int16_t scan = read_key_raw();
        if (program_rules.alt_s_switches_sound && scan == alt_s_scan) {
            // Alt-S switches the tunes wherever the game asks for a key.
            sound_on = sound_on == 0 ? 1 : 0;
            scan = 0;
        }
        code = discard_extended ? 0 : static_cast<int16_t>(scan + 0x80);
        if (program_rules.extended_keys_in_one_byte) code &= 0xFF;
    }
    trace_key(code);
    return code;
}

void flush_keys() {
    while (key_waiting()) get_key(1);
}

void delay(int16_t hundredths) {
    pc::tracef("delay %d", hundredths);
    uint32_t start_of_day = 0;
    int start = hundredths_into_minute(&start_of_day);
    int target = start + hundredths;
    // The first hundredth at which the wait is over, for a host that sleeps.
    uint32_t end_of_day = (start_of_day + static_cast<uint32_t>(hundredths) + 1) % hundredths_per_day;
    for (;;) {
        int now = hundredths_into_minute();
        if (now < start) now += 6000;  // the minute wrapped
        if (now > target) return;
        pc::wait_until(end_of_day);
    }
}
