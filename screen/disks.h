// SPDX-License-Identifier: GPL-2.0-or-later
// Disk prompts, the floppy drive test and the disk locations.
#pragma once
#include <cstdint>

constexpr int picture_path_limit = 30;  // characters kept of each location
constexpr int question_path_limit = 29;
extern char picture_path[picture_path_limit + 1];
extern char question_path[question_path_limit + 1];

int16_t disk_prompt(int16_t disk_kind);
int16_t drive_ready(int16_t drive);
void reset_disks();
