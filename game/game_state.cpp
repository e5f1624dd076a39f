// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/game_state.h"

#include <cstring>

#include "game/answer_matching.h"
#include "game/journeys.h"
#include "game/main_menu.h"

void reset_game_state() {
    current_state = 0;
    std::memset(visited, 0, sizeof visited);
    std::memset(route, 0, sizeof route);
    route_count = 0;
    car_position = Point{0, 0};
    std::memset(car_background, 0, sizeof car_background);
    leave_flag = false;
    done_flag = false;
    std::memset(menu_arrow, 0, sizeof menu_arrow);
    std::memset(entry_text, 0, sizeof entry_text);
    entry_length = 0;
    std::memset(name_keys, 0, sizeof name_keys);
    std::memset(other_spelling_keys, 0, sizeof other_spelling_keys);
}
