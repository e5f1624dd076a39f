// SPDX-License-Identifier: GPL-2.0-or-later
// The picture disk's region value and the destinations it gives.
#pragma once
#include <cstdint>

// The region value from the first byte of "%sregion.byt" on the picture disk
// (0-255), or -1 when the file cannot be read.
int16_t read_region();

// How many destinations the list built by prepare_destinations holds; 0 when
// the region value selects no state.
int destination_count();
