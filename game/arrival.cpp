// SPDX-License-Identifier: GPL-2.0-or-later
// Arriving at the destination, and the picture of a state or its capital.
#include <cstdio>

#include "game/journeys.h"
#include "screen/colour_roles.h"
#include "screen/disks.h"
#include "screen/keys.h"
#include "screen/pictures.h"
#include "screen/text.h"
#include "sound/tune_player.h"
#include "sound/tunes.h"
#include "states/geography.h"
#include "states/settings.h"

void show_arrival(int state) {
    clear_line(24);
    draw_text(0, 24, colour_text, colour_background, 0, "You made it! Congratulations!");
    delay(100);
    show_destination_picture(state);
    play_if_sound(arrival_tune);
    delay(600);
}

void show_destination_picture(int state) {
    char name[picture_path_limit + sizeof "S50.pac"];
    std::snprintf(name, sizeof name, capital_mode ? "%sC%d.pac" : "%sS%d.pac", picture_path, state + 1);
    const PictureColours& colours = picture_colours[state];
    if (show_picture(name, colours.background, colours.palette, 1, disk_picture) == -1) {
        std::snprintf(message_buffer, message_buffer_size, "There is no picture for %s", current_names[state]);
        draw_text(0, 23, colour_text, colour_background, 0, message_buffer);
    }
}
