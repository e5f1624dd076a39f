// SPDX-License-Identifier: GPL-2.0-or-later
// Which map is on the screen, and the compass placed on it.
#include "map/map_drawing.h"

#include "screen/display.h"
#include "screen/pictures.h"

// Zeroed so that a compass file that was never read draws an empty image.
uint8_t compass_image[compass_image_size] = {};

namespace {

constexpr Point west_compass = {40, 110};
constexpr Point question_compass = {60, 130};
constexpr Point walk_compass = {0, 140};

}  // namespace

void show_map(int map) { show_picture(map == west_map ? west_map_file : main_map_file, 16, 0, 0, disk_master); }

int show_map_for(int previous, int state) {
    if (previous != -1 && on_west_map[previous] == on_west_map[state]) return 0;
    show_map(on_west_map[state]);
    return 1;
}

void draw_compass(int state, int placement) {
    Point p = on_west_map[state] ? west_compass : placement == 1 ? question_compass : walk_compass;
    put_image(p.x, p.y, compass_image, 1);
}
