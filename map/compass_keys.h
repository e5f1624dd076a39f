// SPDX-License-Identifier: GPL-2.0-or-later
// The key read of the compass moves (the map walk and question play), and
// their go-back rule. The key read: typed-ahead keys are thrown away, a key
// is read with its extended code, a key that reads as 0 (Alt-S) is read
// again, and letters count as capitals.
#pragma once
#include <cstdint>

int16_t read_compass_key();

namespace compass {
enum Direction { none, north, south, east, west };
}  // namespace compass

// The go-back rule of both compass moves: a direction pressed opposite to
// the last one pressed marks the next move as a move back.
bool turns_back(compass::Direction last, compass::Direction pressed);
