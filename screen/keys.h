// SPDX-License-Identifier: GPL-2.0-or-later
// Keyboard and delays: one key code per key, the waiting-key test, flushing
// typed-ahead keys, and waits in hundredths of a second.
#pragma once
#include <cstdint>

// Key codes the programs act on.
constexpr int16_t key_return = 0x0D, key_escape = 0x1B, key_space = 0x20, key_backspace = 0x08;
constexpr int16_t key_ctrl_d = 0x04, key_ctrl_i = 0x09;
constexpr int16_t key_up = 0xC8, key_down = 0xD0, key_left = 0xCB, key_right = 0xCD;
constexpr int16_t key_insert = 0xD2, key_delete = 0xD3;

int16_t read_key_raw();
int16_t key_waiting();
int16_t get_key(int16_t discard_extended);
void flush_keys();
void delay(int16_t hundredths);
