// SPDX-License-Identifier: GPL-2.0-or-later
// The game's main procedure.
#include "game/game_main.h"

#include "game/main_menu.h"
#include "game/start_up.h"
#include "screen/program_kind.h"

void game_main() {
    // The shared screen and key code asks which program runs (Alt-S, text attributes).
    program_kind = program_game;
    start_up();
    main_menu();
}
