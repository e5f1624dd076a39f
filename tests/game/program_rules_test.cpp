// SPDX-License-Identifier: GPL-2.0-or-later
// The tests of the shared code take the game's rules to be the game's own.
#include <gtest/gtest.h>

#include "game/game_main.h"
#include "tests/support/program_rules.h"

TEST(ProgramRules, TheSharedCodesTestsTakeTheGamesOwn) { EXPECT_EQ(game_program_rules, game_rules); }
