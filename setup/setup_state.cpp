// SPDX-License-Identifier: GPL-2.0-or-later
#include "setup/setup_state.h"

#include <cstring>

#include "setup/locations.h"
#include "setup/locations_form.h"

void reset_setup_state() {
    editing_location = picture_location;
    editing_position = 0;
    std::memset(location_text, 0, sizeof location_text);
}
