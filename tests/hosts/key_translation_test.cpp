// SPDX-License-Identifier: GPL-2.0-or-later
// Real keys to PC keystrokes: one press gives one key, in any layout.
#ifdef KORV_HAVE_SDL
#include "hosts/sdl/key_translation.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/keyboard.h"

namespace {

using sdl_host::KeyAction;
using sdl_host::KeyTranslator;
using sdl_host::PcKey;

SDL_KeyboardEvent press(SDL_Keycode sym, uint16_t mod = KMOD_NONE, bool repeat = false) {
    SDL_KeyboardEvent e{};
    e.type = SDL_KEYDOWN;
    e.state = SDL_PRESSED;
    e.repeat = repeat ? 1 : 0;
    e.keysym.sym = sym;
    e.keysym.mod = mod;
    return e;
}

struct KeyCase {
    const char* what;
    SDL_Keycode sym;
    uint16_t mod;
    bool repeat;
    KeyAction action;
    uint8_t ch, scan;
};

TEST(KeyTranslation, KeyDownGivesThePcCodes) {
    const KeyCase cases[] = {
        {"Enter", SDLK_RETURN, KMOD_NONE, false, KeyAction::pc_key, 0x0D, 0x1C},
        {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, false, KeyAction::pc_key, 0x0D, 0x1C},
        {"Esc", SDLK_ESCAPE, KMOD_NONE, false, KeyAction::pc_key, 0x1B, 0x01},
        {"Backspace", SDLK_BACKSPACE, KMOD_NONE, false, KeyAction::pc_key, 0x08, 0x0E},
        {"Tab", SDLK_TAB, KMOD_NONE, false, KeyAction::pc_key, 0x09, 0x0F},
        {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, false, KeyAction::pc_key, 0x00, 0x0F},
        {"Up", SDLK_UP, KMOD_NONE, false, KeyAction::pc_key, 0, 0x48},
        {"Down", SDLK_DOWN, KMOD_NONE, false, KeyAction::pc_key, 0, 0x50},
        {"Left", SDLK_LEFT, KMOD_NONE, false, KeyAction::pc_key, 0, 0x4B},
        {"Right", SDLK_RIGHT, KMOD_NONE, false, KeyAction::pc_key, 0, 0x4D},
        {"Ins", SDLK_INSERT, KMOD_NONE, false, KeyAction::pc_key, 0, 0x52},
        {"Del", SDLK_DELETE, KMOD_NONE, false, KeyAction::pc_key, 0, 0x53},
        {"keypad 8 without Num Lock", SDLK_KP_8, KMOD_NONE, false, KeyAction::pc_key, 0, 0x48},
        {"keypad 8 with Num Lock: text", SDLK_KP_8, KMOD_NUM, false, KeyAction::none, 0, 0},
        {"Up held down repeats", SDLK_UP, KMOD_NONE, true, KeyAction::pc_key, 0, 0x48},
        {"Alt+S", SDLK_s, KMOD_LALT, false, KeyAction::pc_key, 0, 0x1F},
        {"right Alt+X", SDLK_x, KMOD_RALT, false, KeyAction::pc_key, 0, 0x2D},
        {"Ctrl+C", SDLK_c, KMOD_LCTRL, false, KeyAction::pc_key, 0x03, 0x2E},
        {"Ctrl+D", SDLK_d, KMOD_RCTRL, false, KeyAction::pc_key, 0x04, 0x20},
        {"Ctrl+Z", SDLK_z, KMOD_LCTRL, false, KeyAction::pc_key, 0x1A, 0x2C},
        {"Ctrl+Break", SDLK_PAUSE, KMOD_LCTRL, false, KeyAction::pc_key, 0, 0},
        {"AltGr (Mode)+Q: text", SDLK_q, KMOD_RALT | KMOD_MODE, false, KeyAction::none, 0, 0},
        {"AltGr as Ctrl+Alt: text", SDLK_q, KMOD_LCTRL | KMOD_RALT, false, KeyAction::none, 0, 0},
        {"a plain letter: text", SDLK_a, KMOD_NONE, false, KeyAction::none, 0, 0},
        {"Space: text", SDLK_SPACE, KMOD_NONE, false, KeyAction::none, 0, 0},
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, false, KeyAction::toggle_fullscreen, 0, 0},
        {"Alt+Enter repeating", SDLK_RETURN, KMOD_LALT, true, KeyAction::none, 0, 0},
        {"F12", SDLK_F12, KMOD_NONE, false, KeyAction::screenshot, 0, 0},
        {"F12 repeating", SDLK_F12, KMOD_NONE, true, KeyAction::none, 0, 0},
    };
    for (const KeyCase& c : cases) {
        KeyTranslator t;
        PcKey key{0xEE, 0xEE};
        KeyAction action = t.key_down(press(c.sym, c.mod, c.repeat), &key);
        EXPECT_EQ(action, c.action) << c.what;
        if (c.action == KeyAction::pc_key) {
            EXPECT_EQ(key.ch, c.ch) << c.what;
            EXPECT_EQ(key.scan, c.scan) << c.what;
        }
    }
}

std::vector<PcKey> text(KeyTranslator& t, const char* utf8) {
    std::vector<PcKey> keys;
    t.text_input(utf8, &keys);
    return keys;
}

TEST(KeyTranslation, TextTypesWhatTheLayoutShows) {
    KeyTranslator t;
    std::vector<PcKey> keys = text(t, "Az ?");
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].ch, 'A');
    EXPECT_EQ(keys[0].scan, pc::scan::of_letter('A'));
    EXPECT_EQ(keys[1].ch, 'z');
    EXPECT_EQ(keys[2].ch, ' ');
    EXPECT_EQ(keys[2].scan, pc::scan::space);
    EXPECT_EQ(keys[3].ch, '?');
    EXPECT_EQ(keys[3].scan, 0x35);
    // Characters the PC's character set here has no place for are not typed.
    EXPECT_TRUE(text(t, "\xC3\xA9").empty());  // é
}

TEST(KeyTranslation, OnePressNeverGivesAKeyAndText) {
    KeyTranslator t;
    PcKey key{};
    // Alt+S, and the "s" some systems send with it: one key, Alt-S.
    ASSERT_EQ(t.key_down(press(SDLK_s, KMOD_LALT), &key), KeyAction::pc_key);
    EXPECT_TRUE(text(t, "s").empty());
    // The next press of S types its letter again.
    EXPECT_EQ(t.key_down(press(SDLK_s), &key), KeyAction::none);
    ASSERT_EQ(text(t, "s").size(), 1u);

    // Ctrl+D with no text from the system, then a plain D: the D is typed.
    ASSERT_EQ(t.key_down(press(SDLK_d, KMOD_LCTRL), &key), KeyAction::pc_key);
    EXPECT_EQ(t.key_down(press(SDLK_d), &key), KeyAction::none);
    ASSERT_EQ(text(t, "d").size(), 1u);

    // Text that is not the letter of the swallowed press is kept (an input method's).
    ASSERT_EQ(t.key_down(press(SDLK_a, KMOD_LALT), &key), KeyAction::pc_key);
    EXPECT_EQ(text(t, "b").size(), 1u);
}

}  // namespace
#endif
