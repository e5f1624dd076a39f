// SPDX-License-Identifier: GPL-2.0-or-later
// korvplay in the page: the game on the web host.
#include "game/game_main.h"
#include "programs/web/web_main.h"

namespace {
// The page's game is korvplay's: destinations from the region's list.
constexpr GameRules korvplay_rules{.free_destination = 0};
void korvplay_main() { game_main(korvplay_rules); }
}  // namespace

int main(int argc, char** argv) { return web_host::run_program(argc, argv, korvplay_main); }
