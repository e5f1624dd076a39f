// SPDX-License-Identifier: GPL-2.0-or-later
// The operations that belong to the geography tables. All take state numbers
// 0-49 and none of them fails.
#pragma once
#include <array>
#include <cstdint>

#include "states/geography_tables.h"

// The first slot (0-7) of from that holds to, or 8 when to does not border from.
int neighbour_slot(int from, int to);

// 1 when the link between two neighbours goes by boat (one end is Alaska or Hawaii).
int is_boat_line(int a, int b);

// The zone number 0-5 of the state.
int state_zone(int s);

// Where the car stands in a state: the capital point in capital mode, else the label point.
Point map_position(int s, int capital_mode);

// The largest integer whose square does not exceed s (s >= 0).
int32_t integer_square_root(int32_t s);

// The distance in pixels between the distance points of two states, with the
// vertical difference weighed by about 4/3.
int distance(int a, int b);

// The 50 names in use in a journey or a walk: the state names, or the capital
// names in capital mode. Every prompt that names a place takes it from here.
extern std::array<const char*, state_count> current_names;
void fill_current_names(int capital_mode);
