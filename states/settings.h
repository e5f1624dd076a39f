// SPDX-License-Identifier: GPL-2.0-or-later
// The run-wide settings that every part of the programs reads, gathered in
// one place, and the car mark. The two disk locations live with the disk code
// (screen/disks.h); what the running program does differently, with the
// screen code (screen/program_rules.h).
#pragma once
#include <cstdint>

// 1 while tunes are played, 0 for silence. Start-up sets it to 1; the options
// screen and Alt-S in key reading change it. Changing it never stops a tune
// that is already playing. It starts at 0 so that programs without a tune
// player (the editor, the set-up) stay silent.
extern int16_t sound_on;
// 1: journeys run against the clock. Set at start-up, changed by the options menu.
extern int16_t timer_on;
// 0: the player names states; 1: capitals. Set by the main menu before a walk or journeys.
extern int16_t capital_mode;
// The picture disk's value that selects the destination states; read afresh
// before each series of journeys, -1 when it could not be read.
extern int16_t region;

// The 8 x 4 image of the car drawn on the maps, read from "auto" at start-up.
constexpr int car_mark_size = 14;
extern uint8_t car_mark[car_mark_size];

// Puts the settings above back to the values a program finds at its start,
// as pc::reset_machine() does for the virtual PC. A program starts with them
// so; tests that start several programs in one process call it between
// them. The random generator and the destination list keep their state: a
// test may arrange them before the program part it starts.
void reset_program_globals();
