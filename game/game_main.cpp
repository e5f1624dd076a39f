// SPDX-License-Identifier: GPL-2.0-or-later
// The game's main procedure.
#include "game/game_main.h"

#include "game/main_menu.h"
#include "game/start_up.h"
#include "states/random_choices.h"

void game_main(const GameRules& rules) {
    program_rules = game_program_rules;
    free_destination = rules.free_destination;
    start_up();
    main_menu();
}
