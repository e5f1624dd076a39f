// SPDX-License-Identifier: GPL-2.0-or-later
// Queued browser key presses to PC keystrokes.
#include "hosts/web/web_keys.h"

namespace web_host {

bool keystroke_from_browser(int value, pc::Keystroke* key) {
    if (value < 0) return false;
    int kind = value >> 16;
    uint8_t a = static_cast<uint8_t>(value >> 8);
    uint8_t b = static_cast<uint8_t>(value);
    switch (static_cast<BrowserKey>(kind)) {
        case BrowserKey::pair: *key = pc::Keystroke{a, b}; return true;
        case BrowserKey::character:
            // The PC's font has nothing beyond ASCII for these programs.
            if (a < 0x20 || a >= 0x7F) return false;
            *key = pc::Keystroke{a, pc::scan::of_char(a)};
            return true;
        case BrowserKey::alt_letter:
        case BrowserKey::ctrl_letter: {
            uint8_t scan = pc::scan::of_letter(static_cast<char>(a));
            if (scan == 0) return false;
            uint8_t ch = kind == static_cast<int>(BrowserKey::ctrl_letter) ? static_cast<uint8_t>(a & 0x1F) : 0;
            *key = pc::Keystroke{ch, scan};
            return true;
        }
    }
    return false;
}

}  // namespace web_host
