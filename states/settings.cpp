// SPDX-License-Identifier: GPL-2.0-or-later
// The run-wide settings. They last for one run and are never saved.
#include "states/settings.h"

#include <cstring>

int16_t sound_on = 0;
int16_t timer_on = 1;
int16_t capital_mode = 0;
int16_t region = 0;
uint8_t car_mark[car_mark_size] = {};

void reset_program_globals() {
    sound_on = 0;
    timer_on = 1;
    capital_mode = 0;
    region = 0;
    std::memset(car_mark, 0, sizeof car_mark);
}
