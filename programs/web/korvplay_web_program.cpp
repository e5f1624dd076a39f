// SPDX-License-Identifier: GPL-2.0-or-later
// korvplay in the page: the game on the web host.
#include "game/game_main.h"
#include "programs/web/web_main.h"

int main(int argc, char** argv) { return web_host::run_program(argc, argv, game_main); }
