// SPDX-License-Identifier: GPL-2.0-or-later
// Making sure a question disk is in the drive, and making one of a
// formatted disk.
#pragma once
#include <cstdint>

// 1 when the index file can be read, 0 when the author pressed ESC. With
// try_first a disk that is already a question disk is taken without asking.
int16_t ensure_question_disk(int16_t try_first);
// Asks for the disk's name and writes QUESTION.KRV.
void make_question_disk();
