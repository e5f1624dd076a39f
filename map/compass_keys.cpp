// SPDX-License-Identifier: GPL-2.0-or-later
#include "map/compass_keys.h"

#include "screen/keys.h"

bool turns_back(compass::Direction last, compass::Direction pressed) {
    using namespace compass;
    switch (pressed) {
        case north: return last == south;
        case south: return last == north;
        case east: return last == west;
        case west: return last == east;
        default: return false;
    }
}

int16_t read_compass_key() {
    flush_keys();
    int16_t key;
    do {
        key = get_key(0);
    } while (key == 0);
    if (key >= 'a' && key <= 'z') key = static_cast<int16_t>(key - 'a' + 'A');
    return key;
}
