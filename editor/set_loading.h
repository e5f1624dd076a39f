// SPDX-License-Identifier: GPL-2.0-or-later
// Loading a set chosen from the question disk into set_table.
#pragma once
#include <cstdint>

// The chooser, then the load. The number of questions loaded (at most 20),
// 0 when nothing was loaded; name (at least 10 bytes) holds the set's name.
int16_t choose_and_load(const char* title, char* name);
// Loads "%s%s.qst" into set_table; the file's first byte, 0 when it failed.
int16_t load_set(const char* name);
