// SPDX-License-Identifier: GPL-2.0-or-later
// Where the editor finds the question disk.
#pragma once

// Reads define.kvd: the second word, the question-disk location, is the one
// kept in question_path. A missing file or a missing word leaves the
// location empty, which means the current directory.
void read_locations();
