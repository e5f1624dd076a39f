// SPDX-License-Identifier: GPL-2.0-or-later
// The three programs share the screen, keyboard and picture code; the few
// places where they differ ask which program this is.
#pragma once

enum ProgramKind { program_game = 0, program_editor = 1, program_setup = 2 };
// Set first thing by each program's main procedure.
extern int program_kind;
