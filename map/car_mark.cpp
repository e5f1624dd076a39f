// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing and removing the car mark.
#include "map/car_mark.h"

#include "screen/display.h"
#include "states/settings.h"

void save_under_car(Point p, uint8_t* background) {
    get_image(p.x, p.y, static_cast<int16_t>(p.x + car_width - 1), static_cast<int16_t>(p.y + car_height - 1),
              background);
}

void draw_car(Point p) { put_image(p.x, p.y, car_mark, 1); }

void restore_under_car(Point p, const uint8_t* background) { put_image(p.x, p.y, background, 1); }

void flash_car(Point p) { put_image(p.x, p.y, car_mark, 3); }
