// What the main menu starts. Each runs to its end and returns to the menu.
#pragma once

// A series of journeys in the current capital_mode with the current region,
// until the player presses Escape.
//
// A region value that selects no state leaves the destination list empty
// (destination_count() is 0 after prepare_destinations). With
// free_destination off there is then no journey to offer: play_journeys
// shows no_destinations_message on row 23 of the map screen and
// "Press any key to continue" on row 24, waits for a key and returns to the menu.
void play_journeys();

// The map walk: the car on a random state, driven with the compass keys.
void compass_walk();

// The question game: a question set from the question disk.
void play_questions();

// The message for a picture disk whose region value selects no state.
inline constexpr const char no_destinations_message[] = "There are no journeys on this disk!";
