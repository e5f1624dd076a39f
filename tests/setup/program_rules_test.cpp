// SPDX-License-Identifier: GPL-2.0-or-later
// The tests of the shared code take the set-up's rules to be the set-up's own.
#include <gtest/gtest.h>

#include "setup/setup_main.h"
#include "tests/support/program_rules.h"

TEST(ProgramRules, TheSharedCodesTestsTakeTheSetUpsOwn) { EXPECT_EQ(setup_program_rules, setup_rules); }
