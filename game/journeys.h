// SPDX-License-Identifier: GPL-2.0-or-later
// Journeys: from a random start to a destination, state by state, by name.
// `play_journeys` itself is declared with the other menu items (game/menu_items.h);
// `journey_start` and `journey_destination` live with the journey clock.
#pragma once
#include <cstdint>

#include "map/car_mark.h"
#include "states/geography_tables.h"

// The journey in play.
inline constexpr int route_size = 100;
extern int current_state;                            // where the car is
extern uint8_t visited[state_count];                 // entered in this journey, the start included
extern int route[route_size];                        // states in the order first entered, the start first
extern int16_t route_count;                          // entries written to route
extern Point car_position;                           // the car mark's top-left corner
extern uint8_t car_background[car_background_size];  // the screen under the car
extern bool leave_flag;                              // Escape: the series ends
extern bool done_flag;                               // the journey ends

// The four kinds of drive leg.
inline constexpr int drive_leave = 0;   // the car mark is taken off first; clock, night stops
inline constexpr int drive_arrive = 1;  // clock, night stops
inline constexpr int drive_redraw = 2;  // no clock and no delay: the route redraw
inline constexpr int drive_boat = 3;    // clock without night stops; zone lines on the west map

// One journey from choosing its ends to arrival or its end.
void play_one_journey();
// The journey between two chosen states, from drawing the start's map to
// arrival or its end.
void play_journey(int start, int destination);

// One turn: the question, the answer and what it leads to.
void play_turn();

// Drives the car from a state to a neighbour with all drawing and time;
// 0 when the time ran out on the way, else 1.
int make_move(int from, int to);

// Draws the trail from wherever the pen stands, with the steps of the line
// from (x0, y0) to (x1, y1), charging the time; west 1 on the west map.
// 0 when the time ran out.
int drive_leg(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int mode, int west);

// Redraws the journey so far on a map just loaded; next is the state being entered.
void draw_route(int map, int next);

// "You made it! Congratulations!" and the destination's picture.
void show_arrival(int state);

// The picture of a state, or of its capital in capital mode, from the picture disk.
void show_destination_picture(int state);
