// SPDX-License-Identifier: GPL-2.0-or-later
// What the main menu starts. Each runs to its end and returns to the menu.
#pragma once
#include "map/compass_walk.h"
#include "questions/question_play.h"

// A series of journeys in the current capital_mode with the current region,
// until the player presses Escape.
//
// A region value that selects no state leaves the destination list empty
// (destination_count() is 0 after prepare_destinations). With
// free_destination off there is then no journey to offer: play_journeys
// shows no_destinations_message on row 23 of the map screen and
// "Press any key to continue" on row 24, waits for a key and returns to the menu.
void play_journeys();

// The map walk (map/compass_walk.h) and the question game
// (questions/question_play.h) are declared where they live.

// The message for a picture disk whose region value selects no state.
inline constexpr const char no_destinations_message[] = "There are no journeys on this disk!";
