// SPDX-License-Identifier: GPL-2.0-or-later
// The journey clock. Game time is counted in whole hours of elapsed_hours
// plus the local minute; a night always counts twelve hours whatever the
// hour of the stop, so the limit is the driving time plus twelve a night.
#include "journey_clock/journey_clock.h"
#include "screen/colour_roles.h"

#include <cstdio>

#include "screen/display.h"
#include "screen/keys.h"
#include "screen/text.h"
#include "sound/tune_player.h"
#include "sound/tunes.h"
#include "states/geography.h"
#include "states/settings.h"

JourneyClock journey_clock = journey_clock_at_start;
int16_t journey_start = 0;
int16_t journey_destination = 0;

namespace {

constexpr int16_t day_col = 6, time_col = 13, clock_row = 21;
constexpr int16_t deadline_col = 4, deadline_row = 20;

// The 12-hour form of a 24-hour hour; 0 and 12 both read as 12.
int twelve_hour(int hour24, const char** half) {
    *half = hour24 < 12 ? "am" : "pm";
    int h = hour24 < 12 ? hour24 : hour24 - 12;
    return h == 0 ? 12 : h;
}

void draw_day() {
    std::snprintf(message_buffer, message_buffer_size, "DAY %2d", journey_clock.day);
    draw_text(day_col, clock_row, colour_text, colour_background, 0, message_buffer);
}

void draw_time() {
    const char* half;
    int h = twelve_hour(journey_clock.hour, &half);
    if (journey_clock.minute >= 10)
        std::snprintf(message_buffer, message_buffer_size, "%2d:%2d %s %sST", h, journey_clock.minute, half,
                      journey_clock.zone_letter);
    else
        std::snprintf(message_buffer, message_buffer_size, "%2d:0%1d %s %sST", h, journey_clock.minute, half,
                      journey_clock.zone_letter);
    draw_text(time_col, clock_row, colour_text, colour_background, 0, message_buffer);
}

// The bar never grows back: only a mark that moved right erases anything.
void erase_bar(int from_elapsed, int to_elapsed) {
    for (int x = time_mark(from_elapsed); x < time_mark(to_elapsed); ++x) {
        plot(static_cast<int16_t>(x), 1, 0);
        plot(static_cast<int16_t>(x), 0, 0);
    }
}

int night_stop(int e0) {
    play_if_sound(night_tune);
    clear_line(22);
    clear_line(clock_message_row);
    draw_text(0, clock_message_row, colour_text, colour_background, 0, "Time to stop for the night.");
    for (int i = 0; i < 8; ++i) {
        set_colours(i % 2 == 0 ? 0 : 8, 1);
        delay(50);
    }
    set_colours(16, 0);
    while (tune_playing()) {}
    journey_clock.hour = 8;
    journey_clock.minute = 0;
    journey_clock.day += 1;
    journey_clock.elapsed_hours += 12;
    erase_bar(e0, journey_clock.elapsed_hours);
    draw_day();
    // Only the first eight characters of the time text are written: the zone
    // part of the text before the stop stays as it was.
    draw_text(time_col, clock_row, colour_text, colour_background, 0, " 8:00 am");
    if (journey_clock.elapsed_hours == journey_clock.limit_hours) return clock_out_of_time;
    clear_line(clock_message_row);
    draw_text(0, clock_message_row, colour_text, colour_background, 0, "Off we go again!");
    return clock_night_stop;
}

}  // namespace

int16_t time_mark(int elapsed) {
    // 32-bit product: on the longest journeys elapsed x 300 passes 74 000.
    int32_t product = static_cast<int32_t>(elapsed) * 300;
    return static_cast<int16_t>(time_bar_left + product / journey_clock.limit_hours);
}

int estimate_hours(int start, int destination) {
    int k = distance(start, destination) / 6;
    return static_cast<int>(k * estimate_factor);
}

void start_clock(int start, int destination) {
    if (timer_on == 0) return;
    int t = estimate_hours(start, destination) + state_zone(destination) - state_zone(start);
    journey_clock.day = 1;
    journey_clock.hour = 8;
    journey_clock.minute = 0;
    int nights = (t - 1) / 12;
    journey_clock.deadline_day = static_cast<int16_t>(nights + 1);
    journey_clock.deadline_hour = static_cast<int16_t>(t - 12 * nights + 8);
    journey_clock.limit_hours = static_cast<int16_t>(24 * nights + journey_clock.deadline_hour - 8);
    journey_clock.elapsed_hours = 0;
    journey_clock.deadline_letter = zone_letters[state_zone(destination)];
    journey_clock.zone_letter = zone_letters[state_zone(start)];
    draw_deadline();
    draw_text(day_col, clock_row, colour_text, colour_background, 0, "DAY  1");
    std::snprintf(message_buffer, message_buffer_size, " 8:00 am %sST", journey_clock.zone_letter);
    draw_text(time_col, clock_row, colour_text, colour_background, 0, message_buffer);
}

void draw_deadline() {
    if (timer_on == 0) return;
    const char* half;
    int h = twelve_hour(journey_clock.deadline_hour, &half);
    std::snprintf(message_buffer, message_buffer_size, "DAY %d at %d:00 %s %sST", journey_clock.deadline_day, h, half,
                  journey_clock.deadline_letter);
    draw_text(deadline_col, deadline_row, colour_text, colour_background, 0, message_buffer);
}

int advance_clock(int hours, int minutes, int no_night_stop) {
    if (timer_on == 0) return clock_go_on;
    int e0 = journey_clock.elapsed_hours;
    journey_clock.minute += minutes;
    journey_clock.hour += hours;
    journey_clock.elapsed_hours += hours;
    if (journey_clock.minute >= 60) {
        journey_clock.minute -= 60;
        journey_clock.hour += 1;
        journey_clock.elapsed_hours += 1;
    }
    if (journey_clock.hour >= 24) {
        journey_clock.hour -= 24;
        journey_clock.day += 1;
    }
    // A westward zone shift on a boat between midnight and 1 am would leave
    // the hour at -1, which no later step repairs: it is 11 pm of the day before.
    if (journey_clock.hour < 0) {
        journey_clock.hour += 24;
        journey_clock.day -= 1;
    }
    draw_day();
    draw_time();
    erase_bar(e0, journey_clock.elapsed_hours);
    if (journey_clock.elapsed_hours > journey_clock.limit_hours ||
        (journey_clock.elapsed_hours == journey_clock.limit_hours && journey_clock.minute > 0))
        return clock_out_of_time;
    if (journey_clock.hour < 20 || no_night_stop == 1) return clock_go_on;
    return night_stop(e0);
}

int change_zone(int from_zone, int to_zone) {
    if (timer_on == 0) return 1;
    clear_line(22);
    clear_line(clock_message_row);
    set_colours(17, 1);
    std::snprintf(message_buffer, message_buffer_size, "Going from %s to %s Time.", zone_names[from_zone],
                  zone_names[to_zone]);
    draw_text(0, clock_message_row, colour_text, colour_background, 0, message_buffer);
    delay(100);
    journey_clock.zone_letter = zone_letters[to_zone];
    if (advance_clock(to_zone - from_zone, 0, 1) == clock_out_of_time) return 0;
    set_colours(16, 0);
    return 1;
}

void draw_summary(int start, int from_mark) {
    draw_text(0, 18, colour_label, colour_bar, 0, "Start:");
    draw_text(7, 18, colour_text, colour_background, 0, current_names[start]);
    draw_text(0, 19, colour_label, colour_bar, 0, "End:");
    draw_text(5, 19, colour_text, colour_background, 0, current_names[journey_destination]);
    if (timer_on == 0) return;
    draw_text(0, 20, colour_label, colour_bar, 0, "By:");
    draw_text(0, 21, colour_label, colour_bar, 0, "Time:");
    int x0 = from_mark == 1 ? time_mark(journey_clock.elapsed_hours) : time_bar_start_left;
    for (int x = x0; x <= time_bar_right; ++x) {
        plot(static_cast<int16_t>(x), 0, 2);
        plot(static_cast<int16_t>(x), 1, 2);
    }
}

int16_t show_out_of_time() {
    clear_line(22);
    clear_line(23);
    clear_line(24);
    draw_text(1, clock_message_row, colour_text, colour_background, 0, "  YOU ARE OUT OF TIME  ");
    play_if_sound(out_of_time_tune);
    int16_t key = read_key_raw();
    stop_tune();
    return key;
}
