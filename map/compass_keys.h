// SPDX-License-Identifier: GPL-2.0-or-later
// The key read of the compass moves (the map walk and question play): typed-
// ahead keys are thrown away, a key is read with its extended code, a key that
// reads as 0 (Alt-S) is read again, and letters count as capitals.
#pragma once
#include <cstdint>

int16_t read_compass_key();
