// SPDX-License-Identifier: GPL-2.0-or-later
// The chooser of question sets, shared by the game and the editor: a window
// of ten rows over the circular list of the sets on the question disk.
#pragma once
#include <cstdint>

// The chooser's screen on the 40-column text screen: heading, the ten rows
// from entry top of file_names on (fewer when there are fewer sets), and
// the help lines.
void draw_file_list(const char* title, const char* disk_name, int top, int count);

// Lets the user pick a set. Returns 1 with the set's name in name (at least
// 10 bytes), or 0 with name empty when there is no question disk, no set,
// or the user pressed ESC.
int16_t choose_question_file(const char* title, char* name);
