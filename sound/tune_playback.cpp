// SPDX-License-Identifier: GPL-2.0-or-later
// Switching the player's tick on and off, and the foreground's view of it.
#include "sound/tune_playback.h"
#include "pc/host.h"
#include "pc/trace.h"
#include "sound/speaker_ports.h"
#include "sound/tune_player.h"

ToneEntry tone_list[tone_list_size];
PlayerState player_state;

namespace {
constexpr uint16_t player_timer_divisor = 0x4000;  // 1193182 / 16384 = 72.83 ticks a second
constexpr uint16_t normal_timer_divisor = 0;       // 65536: the system's 18.2 ticks a second

void set_timer_divisor(uint16_t divisor) {
    pc::port_out(pit_command_port, channel0_square_wave);
    pc::port_out(pit_channel0_port, static_cast<uint8_t>(divisor & 0xFF));
    pc::port_out(pit_channel0_port, static_cast<uint8_t>(divisor >> 8));
}
}  // namespace

uint64_t ticks_to_next_change(bool speaker_heard) {
    // The entry playing counts down in place: the next one starts (or the
    // list ends) at the tick on which it runs out, and the list ends at the
    // tick on which the last entry before the end runs out.
    uint64_t ticks = player_state.entry_ptr->ticks;
    if (speaker_heard) return ticks;
    for (const ToneEntry* e = player_state.entry_ptr + 1; e->divisor != end_divisor; ++e) ticks += e->ticks;
    return ticks;
}

void start_playback(ToneEntry* list) {
    player_state.entry_ptr = list;
    player_state.data_seg = 0;
    player_state.playing = 1;
    pc::InterruptsOff interrupts_off;
    pc::set_timer_vector(tune_tick, ticks_to_next_change);
    player_state.tick_divider = 4;
    set_timer_divisor(player_timer_divisor);
}

void stop_playback() {
    speaker_gate_off();
    pc::InterruptsOff interrupts_off;
    set_timer_divisor(normal_timer_divisor);
    // The fixed ROM entry, not whatever routine was there before: the player
    // never saves the previous vector.
    pc::set_timer_vector(pc::rom_timer_routine);
    player_state.playing = 0;
}

int tune_playing() {
    uint16_t playing;
    {
        // The tick routine clears the word; on hosts that run it on another
        // thread the interrupt lock orders the two.
        pc::InterruptsOff interrupts_off;
        playing = player_state.playing;
    }
    if (playing) pc::wait(pc::WaitReason::idle);
    return playing;
}

void stop_tune() {
    bool stopped = false;
    {
        pc::InterruptsOff interrupts_off;
        if (player_state.playing) {
            stop_playback();
            stopped = true;
        }
    }
    if (stopped) {
        pc::tracef("stop");
        pc::note_activity();
    }
}
