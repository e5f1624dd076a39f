// SPDX-License-Identifier: GPL-2.0-or-later
// Key presses from the browser as the PC's keyboard interrupt would have put
// them into the BIOS buffer: (character, scan code) pairs, by the same rules
// as the desktop host.
//
// The page's keyboard handler (keyboard.js) decides what a press means and
// queues one number for it; the scan codes of characters and letters are
// looked up here, in the virtual PC's own US keyboard table, so that every
// host types the same pairs.
#pragma once
#include <cstdint>

#include "pc/keyboard.h"

namespace web_host {

// The kinds of queued press (the value's bits 16 and up).
enum class BrowserKey : int {
    pair = 0,         // a = character, b = scan code, as they stand (Enter, arrows, F-keys ...)
    character = 1,    // a = a printable character; its key's scan code goes with it
    alt_letter = 2,   // a = a letter: no character, the letter key's scan code
    ctrl_letter = 3,  // a = a letter: Ctrl+A is 01h ... Ctrl+Z 1Ah, with the letter key's scan code
};

// The keystroke for a queued value; false for a value that types nothing.
bool keystroke_from_browser(int value, pc::Keystroke* key);

}  // namespace web_host
