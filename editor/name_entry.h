// SPDX-License-Identifier: GPL-2.0-or-later
// Typing the name of a set and the name of a question disk.
#pragma once
#include <cstdint>

// Asks on row 2 until a name that is not empty is typed.
void enter_set_name(char* name);
// Letters, digits, spaces and the underscore, drawn with put_char; at most
// limit - 1 of them, a further one is refused with the bell. 27 for ESC, else 0.
int16_t type_set_name(char* buffer, int16_t limit, int16_t row, int16_t column);
// Letters, digits and spaces, at most limit - 1 kept, with a cursor cell in
// 4 on 14. 27 for ESC, else 0.
int16_t enter_disk_name(char* buffer, int16_t limit, int16_t row, int16_t column);
