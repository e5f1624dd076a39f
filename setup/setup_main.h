// SPDX-License-Identifier: GPL-2.0-or-later
// The set-up program's main procedure.
#pragma once
#include "screen/program_rules.h"

// The set-up in the code it shares with the game and the editor: DOS key
// reads with Ctrl-Break, the whole text attribute.
inline constexpr ProgramRules setup_program_rules{.ctrl_break_checked = true};

void setup_main();
