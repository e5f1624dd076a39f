// SPDX-License-Identifier: GPL-2.0-or-later
// The BIOS keyboard buffer and the DOS console input services.
#pragma once
#include <cstdint>

namespace pc {

constexpr int keyboard_buffer_keys = 15;  // the PC's 32-byte ring holds 15 keystrokes

struct Keystroke {
    uint8_t ch;    // character, 0 for a key without one (arrows, Alt+letter)
    uint8_t scan;  // keyboard scan code
};

// Hosts: a key arrives (the keyboard interrupt). Returns false when the buffer
// is full and the key is lost (the PC beeps then).
bool kbd_push(uint8_t ch, uint8_t scan);
int kbd_count();

// INT 16h-style look at the buffer: head != tail. Does not consume or wait.
bool bios_key_waiting();

// DOS function 07h (break_check false) or 08h (true): waits for one byte of
// console input without echo. A key without a character gives 0 first and its
// scan code on the next call. With break checking, Ctrl-C (0x03) or
// Ctrl-Break ends the program as DOS break handling does ("^C", exit).
uint8_t dos_read_key(bool break_check);

// DOS function 0Bh: 1 when a byte of console input is waiting (a pending scan
// code counts). With break checking a waiting Ctrl-C ends the program.
int dos_key_waiting(bool break_check);

// Scan codes the programs and hosts name.
namespace scan {
constexpr uint8_t esc = 0x01, backspace = 0x0E, tab = 0x0F, enter = 0x1C, space = 0x39;
constexpr uint8_t up = 0x48, left = 0x4B, right = 0x4D, down = 0x50, ins = 0x52, del = 0x53;
constexpr uint8_t home = 0x47, page_up = 0x49, end = 0x4F, page_down = 0x51;
// F1-F10 are 3Bh-44h; F11 and F12 came later and lie apart.
constexpr uint8_t f1 = 0x3B, f10 = 0x44, f11 = 0x57, f12 = 0x58;
// The scan code of a letter key A-Z (for Alt+letter and Ctrl+letter).
uint8_t of_letter(char letter);
// The scan code of a printable character's key on a US keyboard (0 if none).
uint8_t of_char(uint8_t ch);
}  // namespace scan

}  // namespace pc
