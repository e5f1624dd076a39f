// SPDX-License-Identifier: GPL-2.0-or-later
// Puts every global of journey_clock/ back to the value it has when a program starts.
#pragma once

void reset_journey_clock_state();
