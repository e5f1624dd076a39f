// The game-wide settings. They last for one run and are never saved.
#include "game/settings.h"

int16_t timer_on = 1;
int16_t capital_mode = 0;
int16_t region = 0;
uint8_t car_mark[car_mark_size] = {};
