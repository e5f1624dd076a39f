// SPDX-License-Identifier: GPL-2.0-or-later
// What the interpreter and the tick routine share: the one static tone list
// and the player's state block, and the switching of the tick on and off.
//
// The main program writes the list only while no tune plays (play_tune stops
// the old tune first) and starts the tick only once the list is complete; the
// tick routine then counts the list down in place, so a list plays once.
#pragma once
#include <cstdint>

struct ToneEntry {
    uint16_t divisor;  // 0 = end of the list, 1 = silence, else the speaker's timer divisor
    uint16_t ticks;    // how many player ticks the entry lasts
};

constexpr int tone_list_size = 256;
extern ToneEntry tone_list[tone_list_size];

// Divisor values with a meaning of their own.
constexpr uint16_t end_divisor = 0;
constexpr uint16_t silence_divisor = 1;

// The state block the tick routine works from. On the PC it sits in the two
// unused interrupt-table slots of vectors 63h and 64h so that the routine can
// reach it through segment 0 whatever segment is current; here it is a plain
// static, which any code reaches directly.
struct PlayerState {
    uint16_t tick_divider;  // 4, 3, 2, 1: every fourth tick goes on to the ROM timer routine
    ToneEntry* entry_ptr;   // the entry now playing (its ticks count down in place)
    uint16_t data_seg;      // kept for the block's shape; a flat address space has no segment to load
    uint16_t playing;       // 1 while a tune plays
};
extern PlayerState player_state;

// Starts the tick routine on the list: the first entry must be the one-tick
// lead-in, so that the first tone starts on the first tick.
void start_playback(ToneEntry* list);
// Stops unconditionally: speaker off, the timer back to its normal rate and
// routine, playing 0.
void stop_playback();

// While a tune plays, the timer's forecast for the tick routine: the ticks
// until the one on which it next changes the speaker (or stops the tune), or
// with speaker_heard false until the one on which it stops the tune.
uint64_t ticks_to_next_change(bool speaker_heard);

// The timer interrupt handler while a tune plays, 72.83 times a second.
void tune_tick();
