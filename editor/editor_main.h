// SPDX-License-Identifier: GPL-2.0-or-later
// The question editor's main procedure.
#pragma once
#include "screen/program_rules.h"

// The editor in the code it shares with the game and the set-up: DOS key
// reads with Ctrl-Break, extended keys in one byte, the whole text
// attribute with the cursor at the entry place, its own highlight, the
// console's bell, no picture disk, and the disk reset before a drive test.
inline constexpr ProgramRules editor_program_rules{.ctrl_break_checked = true,
                                                   .extended_keys_in_one_byte = true,
                                                   .cursor_at_entry = true,
                                                   .chooser_highlight = 3,
                                                   .chooser_highlight_background = 2,
                                                   .disk_reset_first = true,
                                                   .picture_disk = false,
                                                   .bell_for_missing_disk = true};

void editor_main();
