// SPDX-License-Identifier: GPL-2.0-or-later
// The region value of the picture disk, which decides where journeys lead.
#include <cstdio>

#include "game/read_region.h"
#include "screen/disks.h"
#include "screen/pictures.h"
#include "states/random_choices.h"
#include "states/settings.h"

int16_t read_region() {
    char name[picture_path_limit + sizeof "region.byt"];
    std::snprintf(name, sizeof name, "%sregion.byt", picture_path);
    // Only the first of the two bytes is used.
    uint8_t bytes[2] = {};
    if (load_file(bytes, 2, name, disk_picture) == -1) return -1;
    return bytes[0];
}

int destination_count() {
    int n = 0;
    while (n < state_count && destination_list[n] != destination_end) ++n;
    return n;
}
