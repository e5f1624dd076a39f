// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's console output goes through DOS, so it shows at the text
// cursor of whatever screen is up.
#include "editor/editor_console.h"

#include "pc/console.h"

void ring_bell() { pc::console_char('\a'); }

// The line end is DOS's text-mode one: carriage return and line feed.
void report_empty_set() { pc::console_write("Temp = 0\r\n"); }
