// SPDX-License-Identifier: GPL-2.0-or-later
// The two disk locations as the set-up holds and edits them, and the
// locations file define.kvd they come from and go to.
#pragma once
#include <cstdint>

constexpr int location_buffer_size = 100;
constexpr int16_t picture_location = 0, question_location = 1;

// Indexed by location number: 0 the picture disk, 1 the question disk.
extern char location_text[2][location_buffer_size];

// Characters the game and the editor keep of a location, final separator included.
int16_t location_limit(int16_t which);
// Whether a location of this length whose last character is last still
// fits its limit after completion (completion may append a backslash).
bool location_fits(int16_t which, int16_t length, char last);

// Reads the first two words of define.kvd into the locations, each cut to
// what fits; a missing word or a missing file leaves the location empty.
void read_setup_locations();
// A backslash after a location that does not end in a colon or a backslash;
// an empty location becomes a single backslash.
void complete_location(char* location);
// Writes both locations to define.kvd, each line ending in CR LF.
// 1 on success, -1 when the file cannot be written (the old one stays).
int16_t save_locations();
