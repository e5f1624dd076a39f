// SPDX-License-Identifier: GPL-2.0-or-later
// The journey clock: the deadline estimated from the distance, the local time
// of day across the time zones, the night stops and the shrinking time bar.
// Everything here is switched off while timer_on is 0: nothing is drawn, no
// time passes and a journey never runs out of time.
#pragma once
#include <cstdint>

struct JourneyClock {
    int16_t day;            // day of the journey, 1 at the start
    int16_t hour;           // local hour 0-23
    int16_t minute;         // local minute 0-59
    int16_t elapsed_hours;  // hours used: driving, penalties, nights, zone shifts; may go below 0
    int16_t limit_hours;    // the elapsed_hours at which time is up; at least 1
    int16_t deadline_day;
    int16_t deadline_hour;        // 9-20, in the destination's zone
    const char* zone_letter;      // of the local clock, one of zone_letters
    const char* deadline_letter;  // of the destination's zone, shown with the deadline
};
extern JourneyClock journey_clock;
// The clock as a program finds it at its start.
inline constexpr JourneyClock journey_clock_at_start = {1, 8, 0, 0, 1, 1, 9, "E", "E"};

// The two ends of the current journey. Journey play sets them before it draws
// the summary lines, which name both.
extern int16_t journey_start;
extern int16_t journey_destination;

// advance_clock results.
constexpr int clock_out_of_time = 0;
constexpr int clock_go_on = 1;
constexpr int clock_night_stop = -1;  // a night has passed and the journey goes on

// Screen places of the clock.
constexpr int16_t time_bar_left = 10;        // the bar's x for elapsed_hours 0
constexpr int16_t time_bar_start_left = 15;  // where a fresh journey's bar begins
constexpr int16_t time_bar_right = 309;
constexpr int16_t clock_message_row = 24;

// The estimate's factor: 1.8 held as the double just below it, so that
// h = k * factor comes out one less than 9k/5 for some k.
constexpr double estimate_factor = 1.7999999999999998;

// Driving hours from start to destination by the distance estimate.
int estimate_hours(int start, int destination);

// Sets the clock to 8:00 am of day 1 in the start's zone, sets the deadline
// and the limit, and draws them.
void start_clock(int start, int destination);

// The deadline text "DAY %d at %d:00 %s %sST" at column 4, row 20.
void draw_deadline();

// Adds time, redraws the clock and shrinks the bar; callers add at most 59
// minutes at a time. no_night_stop 1 (boats, zone shifts) lets the clock run
// past 8:00 pm. Returns clock_go_on, clock_out_of_time or clock_night_stop.
int advance_clock(int hours, int minutes, int no_night_stop);

// "Going from %s to %s Time." and the shift of the clock; 0 when that used
// up the time, else 1.
int change_zone(int from_zone, int to_zone);

// "Start:" and "End:" with the two names, and with the timer on "By:",
// "Time:" and the bar: from x 15 (from_mark 0, a new journey) or from the
// current mark (from_mark 1, after a map change).
void draw_summary(int start, int from_mark);

// "  YOU ARE OUT OF TIME  " with its tune; returns the key the player pressed.
int16_t show_out_of_time();

// The bar's x for a value of elapsed_hours.
int16_t time_mark(int elapsed);
