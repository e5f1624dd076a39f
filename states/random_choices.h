// SPDX-License-Identifier: GPL-2.0-or-later
// The game's own random numbers and the shuffled list of journey destinations.
#pragma once
#include <cstdint>

#include "states/geography_tables.h"

// Generator state: a 16-bit linear congruential generator reseeded from the
// clock's hundredths on the first call and every thirteenth call after it.
extern int16_t random_seed;    // initially 0
extern uint16_t random_calls;  // initially 13, so the first call reseeds

// 0 ... n-1, for 1 <= n <= 32767.
int random_below(int n);

// A random order of 0 ... n-1 into out[0 ... n-1]; n <= 50.
void random_permutation(int n, int* out);

// The destination states of the region value in a shuffled order, each once,
// ended by destination_end; 50 states and the end marker at most.
inline constexpr int16_t destination_end = -1;
extern int16_t destination_list[state_count + 1];
extern int destination_index;  // the next destination in the list
extern int list_region;        // the region the list was built for; -1: none yet

// Region values: 0-3 a group, 8 the sample states, 9 all fifty, others none.
void build_destination_list(int region);
// At the start of a series of journeys: a new list only when the region changed,
// so a new series with the same region goes on where the last one stopped.
void prepare_destinations(int region);
// The next destination, starting a freshly shuffled pass after the last one.
// -1 when the region selects no state.
int next_destination();

// The one rule between the two game programs, set by the game from its
// entry point's rules: 0 in korvplay (destinations from the region's list),
// 1 in korvplay-free (any of the fifty).
extern int16_t free_destination;

// A journey's destination by the build switch; -1 when the list is empty
// (only possible with free_destination off and a region that selects no state).
int choose_destination();
// A journey's start: any state but the destination.
int choose_start(int destination);
