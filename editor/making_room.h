// SPDX-License-Identifier: GPL-2.0-or-later
// Deleting old sets when the question disk is full.
#pragma once
#include <cstdint>

// 1 when enough room was made for needed bytes.
int16_t make_room(int32_t needed);
int16_t delete_sets(int32_t needed);
// The free bytes at the question-disk location itself (0 when the query
// fails): the figure that tells whether deleting sets made room enough.
int32_t question_disk_free_space();
