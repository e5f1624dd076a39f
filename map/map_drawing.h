// SPDX-License-Identifier: GPL-2.0-or-later
// The two maps and what is drawn on them: which map shows a state, the
// compass, painted states, the halves of roads and the flashed wrong guess.
//
// The map on the screen is not stored anywhere: it is the home map
// (`on_west_map`) of the state last passed to show_map_for.
#pragma once
#include <cstdint>

#include "states/geography_tables.h"

// The files of the two maps, by map number.
inline constexpr const char* main_map_file = "krv48";
inline constexpr const char* west_map_file = "west.map";

// Colours on the maps: unvisited states, roads (the road pen), visited or
// flashed states.
inline constexpr int16_t unvisited_colour = 1;
inline constexpr int16_t road_colour = 2;
inline constexpr int16_t visited_colour = 3;

// The compass image from "nsew.pic", loaded by the map walk and by question
// play; draw_compass draws from here.
inline constexpr int compass_image_size = 854;
extern uint8_t compass_image[compass_image_size];

// Shows one map picture (background 16, palette 0, Master disk).
void show_map(int map);

// Shows the state's home map when previous is -1 or lies on the other map,
// and returns 1; otherwise changes nothing and returns 0. A map file that
// cannot be loaded still counts as drawn: the callers draw on what is there.
int show_map_for(int previous, int state);

// The compass at (40, 110) on the west map; on the main map at (60, 130)
// with placement 1 (question play) and at (0, 140) with 0 (the map walk).
void draw_compass(int state, int placement);

// Where a state lies on a map: its label point (or, for a road end in
// capital mode, its capital point) on its home map, else its point on the
// other map. A point with x <= 0 is not on that map.
Point point_on_map(int state, int map, int capital_mode);
bool is_on_map(Point p);

// Paints a state in colour 3 from its label point (on_home_map 1) or from its
// point on the other map (0); a state that is not on the map paints nothing.
void fill_state(int state, int on_home_map);

// One half of a road on a map: from the from-state's point to its border with
// the to-state. Returns 1 with both points when there is something to draw on
// this map, 0 when not (the from point is still set when it lies on the map).
int leg_segment(int map, int from, int to, int16_t* from_x, int16_t* from_y, int16_t* border_x, int16_t* border_y);

// A wrongly named state: painted in colour 3, or, for Alaska and Hawaii on
// the main map, "... is not on this map!" on row 23.
void highlight_guess(int guess, int main_map_shown, int current, int capital_mode);
// Paints the same state back in colour 1 (nothing for Alaska and Hawaii on the main map).
void unhighlight_guess(int guess, int current, int main_map_shown);
