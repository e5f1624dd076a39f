// SPDX-License-Identifier: GPL-2.0-or-later
// The game's main procedure: start-up, then the main menu until exit.
#pragma once
#include <cstdint>

#include "screen/program_rules.h"

// The game in the code it shares with the editor and the set-up: Alt-S
// switches the tunes, text is in the four graphics colours.
inline constexpr ProgramRules game_program_rules{.alt_s_switches_sound = true, .text_in_graphics_colours = true};

// What differs between the game's two programs, set by each one's entry point.
struct GameRules {
    int16_t free_destination;  // 1: destinations from all fifty states (korvplay-free); 0: the region's list
};

void game_main(const GameRules& rules);
