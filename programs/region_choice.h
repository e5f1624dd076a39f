// SPDX-License-Identifier: GPL-2.0-or-later
// korvplay --region NAME (and the settings file's region line): the region
// value written into region.byt on the picture disk the game will read, as
// the set-up of a picture disk would have it. The game reads the file as it
// always does, before each series of journeys.
#pragma once
#include <string>

namespace host {

// Writes the value (and a zero second byte) to region.byt at the picture-disk
// location of define.kvd, through the program's drives: for an installed
// game into the user's own layer. False with a reason when it cannot.
bool write_region_choice(int value, std::string* error);

}  // namespace host
