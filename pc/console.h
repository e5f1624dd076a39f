// SPDX-License-Identifier: GPL-2.0-or-later
// DOS console output (functions 02h / 40h on handle 1).
//
// Once a program has set up a screen, characters appear at the text cursor as
// DOS teletype output does; BEL sounds a short beep. Before that (the set-up
// program's failure messages) they go to the real standard output.
#pragma once
#include <cstddef>

namespace pc {

void console_write(const char* text, size_t length);
void console_write(const char* text);
void console_char(char c);

}  // namespace pc
