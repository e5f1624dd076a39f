// SPDX-License-Identifier: GPL-2.0-or-later
// One turn of a journey: the question, the typed answer, and the move, the
// help view or the hour's penalty that follows.
#include <cstdio>

#include "game/answer_matching.h"
#include "game/journeys.h"
#include "journey_clock/journey_clock.h"
#include "map/map_drawing.h"
#include "map/where_am_i.h"
#include "screen/colour_roles.h"
#include "screen/keys.h"
#include "screen/text.h"
#include "states/geography.h"
#include "states/settings.h"

namespace {

const char* kind_word() { return capital_mode ? "capital" : "state"; }

// The journey ends without arrival; Escape on the out-of-time screen also
// ends the series. current_state stays where the car is.
void time_ran_out() {
    if (show_out_of_time() == key_escape) leave_flag = true;
    done_flag = true;
}

void penalty() {
    if (advance_clock(1, 0, 0) == clock_out_of_time) {
        time_ran_out();
        return;
    }
    draw_text(0, 24, colour_text, colour_background, 0, "Press any key to continue");
    while (!key_waiting()) {}
    get_key(1);
}

// A name that does not border the car's state.
void wrong_state(int a) {
    clear_line(23);
    clear_line(24);
    if (a == current_state) {
        std::snprintf(message_buffer, message_buffer_size, "You're already in %s!", current_names[a]);
        draw_text(0, 23, colour_text, colour_background, 0, message_buffer);
    } else {
        int main_map_shown = on_west_map[current_state] == 0 ? 1 : 0;
        // A state already visited stays painted; only others are flashed.
        // (So Alaska or Hawaii named again after the journey has been there
        // shows no note at all.)
        if (!visited[a]) highlight_guess(a, main_map_shown, current_state, capital_mode);
        if (!states::is_alaska_or_hawaii(a)) {
            std::snprintf(message_buffer, message_buffer_size, "%s isn't a bordering %s!", current_names[a],
                          kind_word());
            draw_text(0, 23, colour_text, colour_background, 0, message_buffer);
        }
        if (!visited[a]) unhighlight_guess(a, current_state, main_map_shown);
    }
    penalty();
}

}  // namespace

void play_turn() {
    clear_line(23);
    clear_line(24);
    std::snprintf(message_buffer, message_buffer_size, "Which %s comes next?           ", kind_word());
    draw_text(0, 23, colour_text, colour_background, 0, message_buffer);
    clear_line(24);

    if (read_answer() == answer_leave) {
        leave_flag = true;
        done_flag = true;
        return;
    }
    if (is_help(entry_text)) {
        if (show_where_am_i(current_state, on_west_map[current_state]) == clock_out_of_time) time_ran_out();
        return;
    }
    int a = resolve_answer(entry_text, entry_length);
    if (a == no_match) {
        penalty();
        return;
    }
    if (neighbour_slot(current_state, a) == neighbour_slot_count) {
        wrong_state(a);
        return;
    }
    if (make_move(current_state, a) == 0) {
        time_ran_out();
        return;
    }
    if (a == journey_destination) done_flag = true;
    current_state = a;
}
