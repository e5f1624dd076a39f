// SPDX-License-Identifier: GPL-2.0-or-later
// Every tune of the game, as texts in the music language.
#pragma once

extern const char title_tune[];        // at start-up, after the locations file
extern const char exit_tune[];         // on leaving the game, with the exit picture
extern const char start_tune[];        // at the start of each journey
extern const char driving_tune[];      // each time the car sets off, and again after a night stop
extern const char night_tune[];        // with "Time to stop for the night."
extern const char out_of_time_tune[];  // with "  YOU ARE OUT OF TIME  "
extern const char arrival_tune[];      // with "You made it! Congratulations!"
extern const char blip_tune[];         // a refused key, a wrong answer, a missing question disk
