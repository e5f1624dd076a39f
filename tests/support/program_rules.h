// SPDX-License-Identifier: GPL-2.0-or-later
// The three programs' rules as the tests of the shared code take them. The
// programs' own values live with each program (game/game_main.h,
// editor/editor_main.h, setup/setup_main.h); tests/game, tests/editor and
// tests/setup check that these are the same.
#pragma once
#include <ostream>

#include "screen/program_rules.h"

inline constexpr ProgramRules game_rules{.alt_s_switches_sound = true, .text_in_graphics_colours = true};
inline constexpr ProgramRules editor_rules{.ctrl_break_checked = true,
                                           .extended_keys_in_one_byte = true,
                                           .cursor_at_entry = true,
                                           .chooser_highlight = 3,
                                           .chooser_highlight_background = 2,
                                           .disk_reset_first = true,
                                           .picture_disk = false,
                                           .bell_for_missing_disk = true};
inline constexpr ProgramRules setup_rules{.ctrl_break_checked = true};

// The program whose rules these are, for test messages.
inline std::ostream& operator<<(std::ostream& out, const ProgramRules& rules) {
    return out << (rules == game_rules     ? "the game"
                   : rules == editor_rules ? "the editor"
                   : rules == setup_rules  ? "the set-up"
                                           : "other rules");
}
