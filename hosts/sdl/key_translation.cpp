// SPDX-License-Identifier: GPL-2.0-or-later
// SDL keyboard events to PC keystrokes.
#include "hosts/sdl/key_translation.h"

#include "pc/keyboard.h"

namespace sdl_host {
namespace {

struct KeyCode {
    SDL_Keycode sym;
    uint8_t ch, scan;
};

// Keys whose PC code comes from the key itself, not from text.
// clang-format off
const KeyCode fixed_keys[] = {
    {SDLK_RETURN, 0x0D, pc::scan::enter}, {SDLK_KP_ENTER, 0x0D, pc::scan::enter},
    {SDLK_ESCAPE, 0x1B, pc::scan::esc},   {SDLK_BACKSPACE, 0x08, pc::scan::backspace},
    {SDLK_TAB, 0x09, pc::scan::tab},
    {SDLK_UP, 0, pc::scan::up},           {SDLK_DOWN, 0, pc::scan::down},
    {SDLK_LEFT, 0, pc::scan::left},       {SDLK_RIGHT, 0, pc::scan::right},
    {SDLK_INSERT, 0, pc::scan::ins},      {SDLK_DELETE, 0, pc::scan::del},
    {SDLK_HOME, 0, pc::scan::home},       {SDLK_END, 0, pc::scan::end},
    {SDLK_PAGEUP, 0, pc::scan::page_up},  {SDLK_PAGEDOWN, 0, pc::scan::page_down},
    {SDLK_F1, 0, 0x3B}, {SDLK_F2, 0, 0x3C}, {SDLK_F3, 0, 0x3D}, {SDLK_F4, 0, 0x3E}, {SDLK_F5, 0, 0x3F},
    {SDLK_F6, 0, 0x40}, {SDLK_F7, 0, 0x41}, {SDLK_F8, 0, 0x42}, {SDLK_F9, 0, 0x43}, {SDLK_F10, 0, 0x44},
    {SDLK_F11, 0, pc::scan::f11},
};
// clang-format on

// The keypad without Num Lock is the PC's cursor pad.
// clang-format off
const KeyCode keypad_keys[] = {
    {SDLK_KP_8, 0, pc::scan::up},   {SDLK_KP_2, 0, pc::scan::down}, {SDLK_KP_4, 0, pc::scan::left},
    {SDLK_KP_6, 0, pc::scan::right}, {SDLK_KP_0, 0, pc::scan::ins}, {SDLK_KP_PERIOD, 0, pc::scan::del},
    {SDLK_KP_7, 0, 0x47},           {SDLK_KP_1, 0, 0x4F},           {SDLK_KP_9, 0, 0x49},
    {SDLK_KP_3, 0, 0x51},
};
// clang-format on

bool is_letter(SDL_Keycode sym) { return sym >= SDLK_a && sym <= SDLK_z; }

}  // namespace

KeyAction KeyTranslator::key_down(const SDL_KeyboardEvent& event, PcKey* key) {
    swallow_text_ = 0;
    SDL_Keycode sym = event.keysym.sym;
    uint16_t mod = event.keysym.mod;
    // AltGr reaches SDL as Mode, or as Ctrl+Alt on some systems: it types text.
    bool alt = (mod & KMOD_ALT) && !(mod & (KMOD_CTRL | KMOD_MODE));
    bool ctrl = (mod & KMOD_CTRL) && !(mod & (KMOD_ALT | KMOD_MODE));

    if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT))
        return event.repeat ? KeyAction::none : KeyAction::toggle_fullscreen;
    if (sym == SDLK_F12) return event.repeat ? KeyAction::none : KeyAction::screenshot;

    if (is_letter(sym) && (alt || ctrl)) {
        char letter = static_cast<char>(sym);
        key->scan = pc::scan::of_letter(letter);
        key->ch = alt ? 0 : static_cast<uint8_t>(letter - 'a' + 1);  // Ctrl+A is 01h ... Ctrl+Z 1Ah
        swallow_text_ = letter;
        return KeyAction::pc_key;
    }
    if (sym == SDLK_PAUSE && (mod & KMOD_CTRL)) {
        *key = PcKey{0, 0};  // Ctrl-Break: the BIOS puts a zero word into the buffer
        return KeyAction::pc_key;
    }
    if (sym == SDLK_TAB && (mod & KMOD_SHIFT)) {
        *key = PcKey{0, pc::scan::tab};  // Shift+Tab: back tab, no character
        return KeyAction::pc_key;
    }
    for (const KeyCode& k : fixed_keys) {
        if (k.sym == sym) {
            *key = PcKey{k.ch, k.scan};
            return KeyAction::pc_key;
        }
    }
    if (!(mod & KMOD_NUM)) {
        for (const KeyCode& k : keypad_keys) {
            if (k.sym == sym) {
                *key = PcKey{k.ch, k.scan};
                return KeyAction::pc_key;
            }
        }
    }
    return KeyAction::none;
}

void KeyTranslator::text_input(const char* utf8, std::vector<PcKey>* keys) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    if (swallow_text_ && p[0] && !p[1] && (p[0] | 0x20) == static_cast<unsigned char>(swallow_text_)) {
        swallow_text_ = 0;  // the text of a press already typed as Alt+letter or Ctrl+letter
        return;
    }
    swallow_text_ = 0;
    for (; *p; ++p) {
        // The PC's font has no characters beyond ASCII for these programs;
        // bytes of other characters (UTF-8 sequences) are not typed.
        if (*p >= 0x20 && *p < 0x7F) keys->push_back(PcKey{*p, pc::scan::of_char(*p)});
    }
}

}  // namespace sdl_host
