// SPDX-License-Identifier: GPL-2.0-or-later
// The locations file define.kvd: two text lines, the picture-disk and the
// question-disk location, written by the set-up and read by all three
// programs, by this one reader.
#pragma once
#include <cstdint>

inline constexpr char locations_file_name[] = "define.kvd";

// Reads the first two words of define.kvd in the current directory as a
// DOS text stream read with "%s" twice: a Ctrl-Z ends the file, CR LF and
// every other blank separate words. Each word is kept up to its limit of
// characters (the rest of it is read and dropped); a missing word, or a
// missing file, leaves its buffer empty. Returns the number of words read.
int16_t read_location_words(char* first, int first_limit, char* second, int second_limit);

// The game's and the editor's reading: the two words into picture_path and
// question_path, cut to their limits.
void read_locations_file();
