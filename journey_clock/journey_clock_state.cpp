// SPDX-License-Identifier: GPL-2.0-or-later
#include "journey_clock/journey_clock_state.h"

#include "journey_clock/journey_clock.h"

void reset_journey_clock_state() {
    journey_clock = journey_clock_at_start;
    journey_start = 0;
    journey_destination = 0;
}
