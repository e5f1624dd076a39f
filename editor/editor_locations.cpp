// SPDX-License-Identifier: GPL-2.0-or-later
// The editor holds only the question-disk location; the picture-disk word
// before it is read and not used.
#include "editor/editor_locations.h"

#include "screen/disks.h"
#include "screen/locations_file.h"

void read_locations() {
    // The shared reader takes both words in order and cuts an over-long
    // word to the location's size, so question_path ends up as the second.
    read_locations_file();
    picture_path[0] = 0;
}
