// SPDX-License-Identifier: GPL-2.0-or-later
// One tone, sounded while the caller waits (the logo's note sequence).

#include "pc/clock.h"
#include "pc/trace.h"
#include "sound/speaker_ports.h"
#include "sound/tune_player.h"

namespace {
// The divisor arithmetic uses 1193180, not the timer's 1193182: kept, the
// two-hertz difference is far below hearing.
constexpr uint32_t tone_clock = 1193180;
}  // namespace

void tone(uint16_t frequency, uint16_t duration) {
    pc::tracef("tone %u %u", static_cast<unsigned>(frequency), static_cast<unsigned>(duration));
    pc::note_activity();
    set_tone_divisor(static_cast<uint16_t>(tone_clock / frequency));
    uint8_t gate = pc::port_in(speaker_gate_port);
    pc::port_out(speaker_gate_port, static_cast<uint8_t>(gate | speaker_gate_bits));
    // The unit was a busy loop of about 10 ms on the original processor; it
    // is timed by the clock here so it lasts the same on any machine.
    pc::wait_ms(10u * duration);
    pc::port_out(speaker_gate_port, gate);
    pc::note_activity();
}
