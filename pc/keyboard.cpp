// SPDX-License-Identifier: GPL-2.0-or-later
// The BIOS keyboard buffer and DOS console input (functions 07h, 08h, 0Bh).
#include "pc/keyboard.h"

#include <cctype>

#include "pc/console.h"
#include "pc/host.h"
#include "pc/machine_reset.h"
#include "pc/timer.h"

namespace pc {
namespace {

Keystroke ring[keyboard_buffer_keys];
int head = 0, count = 0;
int pending_scan = -1;  // the scan code DOS hands out after a 0 byte

// DOS break handling: "^C" on the console, then the program ends.
[[noreturn]] void dos_break() {
    console_write("^C\r\n");
    exit_program(0);
}

Keystroke pop() {
    InterruptsOff lock;
    Keystroke k = ring[head];
    head = (head + 1) % keyboard_buffer_keys;
    --count;
    return k;
}

bool has_key() {
    InterruptsOff lock;
    return count > 0;
}

}  // namespace

void reset_keyboard() {
    head = count = 0;
    pending_scan = -1;
}

bool kbd_push(uint8_t ch, uint8_t scan_code) {
    InterruptsOff lock;
    if (count == keyboard_buffer_keys) return false;
    ring[(head + count) % keyboard_buffer_keys] = Keystroke{ch, scan_code};
    ++count;
    return true;
}

int kbd_count() {
    InterruptsOff lock;
    return count;
}

bool bios_key_waiting() {
    if (has_key()) return true;
    wait(WaitReason::poll);
    return has_key();
}

uint8_t dos_read_key(bool break_check) {
    if (pending_scan >= 0) {
        uint8_t s = static_cast<uint8_t>(pending_scan);
        pending_scan = -1;
        return s;
    }
    while (!has_key()) wait(WaitReason::key);
    Keystroke k = pop();
    if (break_check && k.ch == 0x03) dos_break();
    if (k.ch == 0 || k.ch == 0xE0) {
        if (k.ch == 0 && k.scan == 0 && break_check) dos_break();  // Ctrl-Break
        pending_scan = k.scan;
        return 0;
    }
    return k.ch;
}

int dos_key_waiting(bool break_check) {
    if (pending_scan >= 0) return 1;
    if (!has_key()) wait(WaitReason::poll);
    if (!has_key()) return 0;
    if (break_check) {
        bool ctrl_c = false;
        {
            InterruptsOff lock;
            if (count > 0 && ring[head].ch == 0x03) {
                head = (head + 1) % keyboard_buffer_keys;
                --count;
                ctrl_c = true;
            }
        }
        // The program ends outside the lock: the audio thread may be waiting on it.
        if (ctrl_c) dos_break();
    }
    return 1;
}

namespace scan {

uint8_t of_letter(char letter) {
    // clang-format off
    static const uint8_t codes[26] = {
        0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
        0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
    };
    // clang-format on
    int c = std::toupper(static_cast<unsigned char>(letter));
    if (c < 'A' || c > 'Z') return 0;
    return codes[c - 'A'];
}

uint8_t of_char(uint8_t ch) {
    if (std::isalpha(ch)) return of_letter(static_cast<char>(ch));
    switch (ch) {
        // clang-format off
        case '1': case '!': return 0x02;
        case '2': case '@': return 0x03;
        case '3': case '#': return 0x04;
        case '4': case '$': return 0x05;
        case '5': case '%': return 0x06;
        case '6': case '^': return 0x07;
        case '7': case '&': return 0x08;
        case '8': case '*': return 0x09;
        case '9': case '(': return 0x0A;
        case '0': case ')': return 0x0B;
        case '-': case '_': return 0x0C;
        case '=': case '+': return 0x0D;
        case '[': case '{': return 0x1A;
        case ']': case '}': return 0x1B;
        case ';': case ':': return 0x27;
        case '\'': case '"': return 0x28;
        case '`': case '~': return 0x29;
        case '\\': case '|': return 0x2B;
        case ',': case '<': return 0x33;
        case '.': case '>': return 0x34;
        case '/': case '?': return 0x35;
        // clang-format on
        case ' ': return space;
        case '\r': return enter;
        case 0x1B: return esc;
        case 0x08: return backspace;
        case '\t': return tab;
        default: return 0;
    }
}

}  // namespace scan
}  // namespace pc
