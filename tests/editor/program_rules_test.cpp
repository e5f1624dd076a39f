// SPDX-License-Identifier: GPL-2.0-or-later
// The tests of the shared code take the editor's rules to be the editor's own.
#include <gtest/gtest.h>

#include "editor/editor_main.h"
#include "tests/support/program_rules.h"

TEST(ProgramRules, TheSharedCodesTestsTakeTheEditorsOwn) { EXPECT_EQ(editor_program_rules, editor_rules); }
