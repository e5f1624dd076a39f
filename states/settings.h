// The game-wide settings that every part of the game reads, and the car mark.
// `sound_on` lives with the tune player (sound/tune_player.h); the two disk
// locations with the disk code (screen/disks.h).
#pragma once
#include <cstdint>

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

// The region value from the first byte of "%sregion.byt" on the picture disk
// (0-255), or -1 when the file cannot be read.
int16_t read_region();

// How many destinations the list built by prepare_destinations holds; 0 when
// the region value selects no state.
int destination_count();
