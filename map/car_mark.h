// SPDX-License-Identifier: GPL-2.0-or-later
// The car mark on the maps: the 8 x 4 "auto" image with its top-left corner
// at a state's point, and the screen area saved from under it.
#pragma once
#include <cstdint>

#include "states/geography_tables.h"

inline constexpr int car_width = 8, car_height = 4;
// An image of the 8 x 4 area under the car: 6 header bytes and 8 bytes of rows.
inline constexpr int car_background_size = 14;

// Saves the area the car will cover into background.
void save_under_car(Point p, uint8_t* background);
// Draws the car mark by copy.
void draw_car(Point p);
// Puts the saved area back: the car mark is gone.
void restore_under_car(Point p, const uint8_t* background);
// Draws the car mark by exclusive-or; a second call at the same point removes it.
void flash_car(Point p);
