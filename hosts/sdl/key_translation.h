// SPDX-License-Identifier: GPL-2.0-or-later
// Keys of the real keyboard as the PC's keyboard interrupt would have put
// them into the BIOS buffer: (character, scan code) pairs.
//
// Characters come from SDL's text input, so that any keyboard layout types
// what its keys show. Keys without a character (arrows, Ins, Del) and the
// keys whose PC code is not their text (Enter, Esc, Backspace, Tab,
// Alt+letter, Ctrl+letter) come from the key-down event; the text SDL may
// send for the same press is dropped, so that one press never gives two keys.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace sdl_host {

struct PcKey {
    uint8_t ch;
    uint8_t scan;
};

enum class KeyAction {
    none,               // the press is left to text input, or means nothing to the PC
    pc_key,             // *key is to be typed
    toggle_fullscreen,  // Alt+Enter
    screenshot,         // F12
};

class KeyTranslator {
public:
    // A key went down (or repeated: the OS typematic repeats it as the PC's did).
    KeyAction key_down(const SDL_KeyboardEvent& event, PcKey* key);
    // SDL's text for the latest press; appends the characters the PC can type.
    void text_input(const char* utf8, std::vector<PcKey>* keys);

private:
    // The letter (lower case) whose text SDL may still send for a press that
    // was already typed as Alt+letter or Ctrl+letter; 0 for none.
    char swallow_text_ = 0;
};

}  // namespace sdl_host
