// SPDX-License-Identifier: GPL-2.0-or-later
// Saving the set: naming it, the question disk, a set of the same name,
// and a full disk.
#pragma once
#include <cstdint>

// save_set modes.
inline constexpr int16_t save_new = 0, save_edited = 1, save_copy = 2;

// Runs until the set is saved or the author gives up. In mode 0 the name is
// asked for (the name given is empty); the buffer holds at least 10 bytes.
void save_set(int16_t mode, char* name);
// 1 when done (saved or given up), 0 to try again, -size when the disk is full.
int16_t check_and_save(char* name, int16_t mode);
