// SPDX-License-Identifier: GPL-2.0-or-later
// The tick routine: replaces the timer interrupt while a tune plays. All the
// arithmetic was done by the interpreter, so a tick is one decrement and, once
// per entry, a read of the next entry and a few port writes.
#include "sound/speaker_ports.h"
#include "sound/tune_playback.h"

void tune_tick() {
    PlayerState& state = player_state;
    if (--state.entry_ptr->ticks == 0) {
        uint16_t divisor = state.entry_ptr[1].divisor;
        if (divisor == end_divisor) {
            stop_playback();
        } else {
            ++state.entry_ptr;
            if (divisor == silence_divisor) {
                speaker_gate_off();
            } else {
                set_tone_divisor(divisor);
                speaker_gate_on();
            }
        }
    }
    // The timer runs four times its normal rate; passing every fourth tick on
    // keeps the system's time of day at 18.2 ticks a second. The ROM routine
    // acknowledges the interrupt itself.
    if (--state.tick_divider == 0) {
        state.tick_divider = 4;
        pc::rom_timer_routine();
    } else {
        pc::end_of_interrupt();
    }
}
