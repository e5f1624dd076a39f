// SPDX-License-Identifier: GPL-2.0-or-later
// The game's main procedure: start-up, then the main menu until exit.
#pragma once
void game_main();
