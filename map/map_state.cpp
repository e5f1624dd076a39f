// SPDX-License-Identifier: GPL-2.0-or-later
#include "map/map_state.h"

#include <cstring>

#include "map/map_drawing.h"

void reset_map_state() { std::memset(compass_image, 0, sizeof compass_image); }
