// SPDX-License-Identifier: GPL-2.0-or-later
// What the three programs do differently in the key, text and disk code
// they share. Each program's main procedure sets its own value first; the
// shared code asks a rule, never which program runs.
#pragma once
#include <cstdint>

struct ProgramRules {
    // Key reads.
    bool alt_s_switches_sound = false;       // Alt-S at any key read turns the tunes on or off
    bool ctrl_break_checked = false;         // keys go through DOS, which checks for Ctrl-Break
    bool extended_keys_in_one_byte = false;  // an extended key's code (scan + 0x80) cut to its low byte
    // Text.
    bool text_in_graphics_colours = false;  // the colour of a text is cut to the four graphics colours
    bool cursor_at_entry = false;           // the hardware cursor shows where the next typed character goes
    int16_t chooser_highlight = 2;          // the file chooser's chosen line: colour on background
    int16_t chooser_highlight_background = 3;
    // Disks.
    bool disk_reset_first = false;       // reset before a drive test (else after a failed one) and after a prompt
    bool picture_disk = true;            // the program asks for the picture disk
    bool bell_for_missing_disk = false;  // the console's bell for a missing disk instead of the blip tune

    bool operator==(const ProgramRules&) const = default;
};

// The running program's rules.
extern ProgramRules program_rules;
