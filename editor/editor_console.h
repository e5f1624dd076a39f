// SPDX-License-Identifier: GPL-2.0-or-later
// What the editor writes to the console: the bell, and the note that a set
// held no questions.
#pragma once

// The bell character on the console (standard output).
void ring_bell();
// "Temp = 0" and a line end, at the text cursor.
void report_empty_set();
