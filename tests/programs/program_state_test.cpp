// SPDX-License-Identifier: GPL-2.0-or-later
// The whole-program reset puts every layer's globals back to the values a
// program finds at its start.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/question_fields.h"
#include "editor/question_list.h"
#include "editor/question_set.h"
#include "game/answer_matching.h"
#include "game/journeys.h"
#include "game/main_menu.h"
#include "journey_clock/journey_clock.h"
#include "map/map_drawing.h"
#include "programs/program_state.h"
#include "questions/question_disk.h"
#include "screen/disks.h"
#include "screen/display.h"
#include "screen/program_rules.h"
#include "screen/text.h"
#include "setup/locations.h"
#include "setup/locations_form.h"
#include "sound/tune_playback.h"
#include "states/random_choices.h"
#include "states/settings.h"

namespace {

bool all_zero(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i] != 0) return false;
    return true;
}

struct LayerCase {
    const char* layer;
    void (*change)();  // a few of the layer's globals away from their start
    bool (*at_start)();
};

const LayerCase cases[] = {
    {"states",
     [] {
         sound_on = 1;
         timer_on = 0;
         region = 3;
         car_mark[5] = 7;
         random_seed = 99;
         random_calls = 2;
         destination_list[0] = 4;
         destination_list[1] = destination_end;
         destination_index = 1;
         list_region = 2;
     },
     [] {
         return sound_on == 0 && timer_on == 1 && capital_mode == 0 && region == 0 &&
                all_zero(car_mark, sizeof car_mark) && random_seed == 0 && random_calls == 13 &&
                destination_list[0] == destination_end && destination_list[1] == 0 && destination_index == 0 &&
                list_region == -1;
     }},
    {"sound",
     [] {
         tone_list[3] = ToneEntry{1000, 4};
         player_state.tick_divider = 2;
         player_state.entry_ptr = tone_list;
     },
     [] {
         return tone_list[3].divisor == 0 && tone_list[3].ticks == 0 && player_state.tick_divider == 0 &&
                player_state.entry_ptr == nullptr && player_state.playing == 0;
     }},
    {"screen",
     [] {
         display_kind = 1;
         pen_x = 40;
         pen_y = 30;
         entry_col = 5;
         entry_row = 6;
         std::strcpy(message_buffer, "left over");
         std::strcpy(picture_path, "A:\\");
         std::strcpy(question_path, "B:\\");
         program_rules.alt_s_switches_sound = true;
     },
     [] {
         return display_kind == 0 && pen_x == 0 && pen_y == 0 && entry_col == 0 && entry_row == 0 &&
                message_buffer[0] == 0 && picture_path[0] == 0 && question_path[0] == 0 &&
                !program_rules.alt_s_switches_sound;
     }},
    {"journey_clock",
     [] {
         journey_clock.day = 3;
         journey_clock.hour = 17;
         journey_clock.zone_letter = "P";
         journey_start = 4;
         journey_destination = 9;
     },
     [] {
         return journey_clock.day == 1 && journey_clock.hour == 8 && journey_clock.minute == 0 &&
                journey_clock.limit_hours == 1 && journey_clock.deadline_hour == 9 &&
                std::strcmp(journey_clock.zone_letter, "E") == 0 &&
                std::strcmp(journey_clock.deadline_letter, "E") == 0 && journey_start == 0 && journey_destination == 0;
     }},
    {"map", [] { compass_image[10] = 0x55; }, [] { return all_zero(compass_image, sizeof compass_image); }},
    {"questions", [] { std::strcpy(file_names[2], "SET"); }, [] { return all_zero(file_names, sizeof file_names); }},
    {"game",
     [] {
         current_state = 7;
         visited[7] = 1;
         route[0] = 7;
         route_count = 1;
         car_position = Point{100, 50};
         car_background[3] = 9;
         leave_flag = done_flag = true;
         menu_arrow[0] = 1;
         std::strcpy(entry_text, "OHIO");
         entry_length = 4;
         name_keys[1][0] = 'A';
         other_spelling_keys[0][0] = 'B';
     },
     [] {
         return current_state == 0 && all_zero(visited, sizeof visited) && all_zero(route, sizeof route) &&
                route_count == 0 && car_position.x == 0 && car_position.y == 0 &&
                all_zero(car_background, sizeof car_background) && !leave_flag && !done_flag &&
                all_zero(menu_arrow, sizeof menu_arrow) && all_zero(entry_text, sizeof entry_text) &&
                entry_length == 0 && all_zero(name_keys, sizeof name_keys) &&
                all_zero(other_spelling_keys, sizeof other_spelling_keys);
     }},
    {"editor",
     [] {
         set_table[4].question_count = 5;
         set_length = 5;
         current_question = 3;
         fields[0].text = answer_text;
         fields[0].length = 2;
         std::strcpy(answer_text, "NO");
         right_response_typed = 1;
     },
     [] {
         return all_zero(set_table, sizeof set_table) && set_length == 0 && current_question == 1 &&
                fields[0].text == nullptr && fields[0].length == 0 && answer_text[0] == 0 && right_response_typed == 0;
     }},
    {"setup",
     [] {
         editing_location = question_location;
         editing_position = 4;
         std::strcpy(location_text[1], "C:\\SETS");
     },
     [] {
         return editing_location == picture_location && editing_position == 0 &&
                all_zero(location_text, sizeof location_text);
     }},
};

TEST(ProgramState, ResetPutsEveryLayerBack) {
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.layer);
        c.change();
        EXPECT_FALSE(c.at_start()) << "the change did not move the layer's globals";
        reset_program_state();
        EXPECT_TRUE(c.at_start());
    }
}

}  // namespace
