// SPDX-License-Identifier: GPL-2.0-or-later
// The journey clock: the estimate and the deadline, the time text, the bar,
// the limit, the night stop, zone changes and the clock switched off.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <set>
#include <string>

#include "journey_clock/journey_clock.h"
#include "pc/host.h"
#include "sound/tunes.h"
#include "states/geography.h"
#include "states/settings.h"
#include "tests/support/game_machine.h"

namespace {

using game_test::events;
using game_test::events_of;
using game_test::game_machine;
using game_test::has_event;
using game_test::state_number;
using game_test::text_event;

std::string time_text(const std::string& text) { return text_event(13, 21, 3, 0, text); }
std::string day_text(const std::string& text) { return text_event(6, 21, 3, 0, text); }

// The clock in a given state, as journey play would have left it.
void set_clock(int day, int hour, int minute, int elapsed, int limit, const char* letter) {
    journey_clock.day = static_cast<int16_t>(day);
    journey_clock.hour = static_cast<int16_t>(hour);
    journey_clock.minute = static_cast<int16_t>(minute);
    journey_clock.elapsed_hours = static_cast<int16_t>(elapsed);
    journey_clock.limit_hours = static_cast<int16_t>(limit);
    journey_clock.zone_letter = letter;
}

TEST(JourneyClock, EstimateFactorIsTheDoubleJustBelowOnePointEight) {
    EXPECT_EQ(std::bit_cast<uint64_t>(estimate_factor), 0x3FFCCCCCCCCCCCCCull);
}

TEST(JourneyClock, EstimateIsOneLessThanNineFifthsForSomeDistances) {
    const std::set<int> one_less = {15, 25, 30, 35, 45, 50, 55, 60, 65};
    std::set<int> seen_k;
    for (int s = 0; s < state_count; ++s)
        for (int d = 0; d < state_count; ++d) {
            if (s == d) continue;
            int k = distance(s, d) / 6;
            seen_k.insert(k);
            ASSERT_LE(k, 69);
            int expected = 9 * k / 5 - (one_less.count(k) ? 1 : 0);
            ASSERT_EQ(estimate_hours(s, d), expected) << state_names[s] << " to " << state_names[d] << " k " << k;
            // Every journey has at least one hour of local clock time.
            EXPECT_GE(estimate_hours(s, d) + state_zone(d) - state_zone(s), 1);
        }
    // The journeys of the tables reach every one of those k values.
    for (int k : one_less) EXPECT_TRUE(seen_k.count(k)) << k;
}

TEST(JourneyClock, WorkedExamples) {
    struct Case {
        const char* start;
        const char* destination;
        int deadline_day, deadline_hour, limit;
        const char* deadline_text;
        const char* time;
    } cases[] = {
        {"Rhode Island", "Connecticut", 1, 9, 1, "DAY 1 at 9:00 am EST", " 8:00 am EST"},
        {"Arizona", "California", 2, 14, 30, "DAY 2 at 2:00 pm PST", " 8:00 am MST"},
    };
    for (const Case& c : cases) {
        game_machine();
        start_clock(state_number(c.start), state_number(c.destination));
        EXPECT_EQ(journey_clock.day, 1);
        EXPECT_EQ(journey_clock.hour, 8);
        EXPECT_EQ(journey_clock.minute, 0);
        EXPECT_EQ(journey_clock.elapsed_hours, 0);
        EXPECT_EQ(journey_clock.deadline_day, c.deadline_day);
        EXPECT_EQ(journey_clock.deadline_hour, c.deadline_hour);
        EXPECT_EQ(journey_clock.limit_hours, c.limit);
        std::vector<std::string> expected = {text_event(4, 20, 3, 0, c.deadline_text), day_text("DAY  1"),
                                             time_text(c.time)};
        EXPECT_EQ(events(), expected) << c.start;
    }
}

TEST(JourneyClock, DeadlineInTwelveHourForm) {
    struct Case {
        int hour;
        const char* text;
    } cases[] = {{9, "DAY 3 at 9:00 am CST"},
                 {11, "DAY 3 at 11:00 am CST"},
                 {12, "DAY 3 at 12:00 pm CST"},
                 {13, "DAY 3 at 1:00 pm CST"},
                 {20, "DAY 3 at 8:00 pm CST"}};
    for (const Case& c : cases) {
        game_machine();
        journey_clock.deadline_day = 3;
        journey_clock.deadline_hour = static_cast<int16_t>(c.hour);
        journey_clock.deadline_letter = "C";
        draw_deadline();
        EXPECT_EQ(events_of("text"), std::vector<std::string>{text_event(4, 20, 3, 0, c.text)});
    }
}

TEST(JourneyClock, TimeTexts) {
    // clang-format off
    struct Case {
        int hour, minute, add_minutes;
        const char* day;
        const char* time;
    } cases[] = {
        {9, 0, 5, "DAY  2", " 9:05 am CST"},   // a minute below 10 gets its zero
        {9, 50, 10, "DAY  2", "10:00 am CST"},
        {11, 55, 10, "DAY  2", "12:05 pm CST"},
        {12, 59, 0, "DAY  2", "12:59 pm CST"},
        {13, 0, 45, "DAY  2", " 1:45 pm CST"},
        {23, 50, 30, "DAY  3", "12:20 am CST"},  // past midnight on a boat
        {0, 0, 9, "DAY  2", "12:09 am CST"},
    };
    // clang-format on
    for (const Case& c : cases) {
        game_machine();
        set_clock(2, c.hour, c.minute, 0, 100, "C");
        EXPECT_EQ(advance_clock(0, c.add_minutes, 1), clock_go_on);
        std::vector<std::string> expected = {day_text(c.day), time_text(c.time)};
        EXPECT_EQ(events_of("text"), expected) << c.hour << ":" << c.minute;
    }
}

TEST(JourneyClock, ElevenFiftyPmPlusThirtyMinutesOnABoatRunsIntoTheNextDay) {
    game_machine();
    set_clock(1, 23, 50, 15, 40, "P");
    EXPECT_EQ(advance_clock(0, 30, 1), clock_go_on);
    EXPECT_EQ(journey_clock.day, 2);
    EXPECT_EQ(journey_clock.hour, 0);
    EXPECT_EQ(journey_clock.minute, 20);
    EXPECT_EQ(journey_clock.elapsed_hours, 16);
    EXPECT_TRUE(has_event(time_text("12:20 am PST")));
    EXPECT_FALSE(has_event(text_event(0, 24, 3, 0, "Time to stop for the night.")));
}

TEST(JourneyClock, LimitEdge) {
    game_machine();
    start_clock(state_number("Rhode Island"), state_number("Connecticut"));
    // Equal to the limit with minute 0 is still in time ...
    EXPECT_EQ(advance_clock(1, 0, 0), clock_go_on);
    EXPECT_EQ(journey_clock.elapsed_hours, 1);
    EXPECT_TRUE(has_event(time_text(" 9:00 am EST")));
    // ... one more minute is not.
    EXPECT_EQ(advance_clock(0, 1, 0), clock_out_of_time);
}

TEST(JourneyClock, MinutesCarryIntoTheHour) {
    game_machine();
    start_clock(state_number("Rhode Island"), state_number("Connecticut"));
    EXPECT_EQ(advance_clock(0, 54, 0), clock_go_on);
    // 96 minutes in all: out of time at 9:36 with elapsed still at the limit.
    EXPECT_EQ(advance_clock(0, 42, 0), clock_out_of_time);
    EXPECT_EQ(journey_clock.hour, 9);
    EXPECT_EQ(journey_clock.minute, 36);
    EXPECT_EQ(journey_clock.elapsed_hours, 1);
}

TEST(JourneyClock, SevenFiftyFivePmPlusEighteenMinutesStopsForTheNight) {
    game_machine();
    set_clock(1, 19, 55, 11, 40, "C");
    EXPECT_EQ(advance_clock(0, 18, 0), clock_night_stop);
    EXPECT_EQ(journey_clock.day, 2);
    EXPECT_EQ(journey_clock.hour, 8);
    EXPECT_EQ(journey_clock.minute, 0);
    EXPECT_EQ(journey_clock.elapsed_hours, 24);
    std::vector<std::string> all = events();
    ASSERT_GE(all.size(), 6u);
    EXPECT_EQ(all[0], day_text("DAY  1"));
    EXPECT_EQ(all[1], time_text(" 8:13 pm CST"));
    EXPECT_EQ(all[2].rfind("tune " + pc::quoted(night_tune) + " -> 1", 0), 0u) << all[2];
    EXPECT_EQ(all[3], "clear 22");
    EXPECT_EQ(all[4], "clear 24");
    EXPECT_EQ(all[5], text_event(0, 24, 3, 0, "Time to stop for the night."));
    // Eight flashes, half a second each, then the map's colours.
    std::vector<std::string> colours = events_of("colours");
    std::vector<std::string> flashes = {"colours 0 1", "colours 8 1", "colours 0 1", "colours 8 1", "colours 0 1",
                                        "colours 8 1", "colours 0 1", "colours 8 1", "colours 16 0"};
    EXPECT_EQ(colours, flashes);
    EXPECT_EQ(events_of("delay"), std::vector<std::string>(8, "delay 50"));
    // The morning: only eight characters are written, the zone part stays.
    size_t n = all.size();
    ASSERT_GE(n, 4u);
    EXPECT_EQ(all[n - 4], day_text("DAY  2"));
    EXPECT_EQ(all[n - 3], time_text(" 8:00 am"));
    EXPECT_EQ(all[n - 2], "clear 24");
    EXPECT_EQ(all[n - 1], text_event(0, 24, 3, 0, "Off we go again!"));
}

TEST(JourneyClock, NightStopWaitsForTheNightTune) {
    game_machine();
    set_clock(1, 19, 55, 11, 40, "C");
    uint64_t before = pc::host()->stamp_hundredths();
    advance_clock(0, 18, 0);
    EXPECT_EQ(tune_playing(), 0);
    // The tune lasts longer than the four seconds of flashing.
    EXPECT_GT(pc::host()->stamp_hundredths() - before, 400u);
}

TEST(JourneyClock, NoNightStopOnABoatNorBeforeEightPm) {
    game_machine();
    set_clock(1, 19, 55, 11, 40, "C");
    EXPECT_EQ(advance_clock(0, 4, 0), clock_go_on);   // 7:59 pm
    EXPECT_EQ(advance_clock(0, 18, 1), clock_go_on);  // 8:17 pm on a boat
    EXPECT_EQ(journey_clock.day, 1);
    EXPECT_EQ(journey_clock.hour, 20);
    // The first step on land after the boat stops for the night.
    EXPECT_EQ(advance_clock(0, 10, 0), clock_night_stop);
}

TEST(JourneyClock, NightStopThatLandsOnTheLimitEndsTheJourney) {
    game_machine();
    // Off a boat at 11 pm with 12 hours left.
    set_clock(1, 23, 0, 15, 27, "P");
    EXPECT_EQ(advance_clock(0, 10, 0), clock_out_of_time);
    EXPECT_EQ(journey_clock.elapsed_hours, 27);
    EXPECT_FALSE(has_event(text_event(0, 24, 3, 0, "Off we go again!")));
}

TEST(JourneyClock, NightStopThatPassesTheLimitGoesOnUntilTheNextStep) {
    game_machine();
    set_clock(1, 23, 0, 16, 27, "P");
    EXPECT_EQ(advance_clock(0, 10, 0), clock_night_stop);
    EXPECT_EQ(journey_clock.elapsed_hours, 28);
    EXPECT_TRUE(has_event(text_event(0, 24, 3, 0, "Off we go again!")));
    EXPECT_EQ(advance_clock(0, 10, 0), clock_out_of_time);
}

TEST(JourneyClock, NightStopAtExactlyEightPmWithTwelveHoursLeft) {
    game_machine();
    // T = 12: the deadline is 8:00 pm of day 1 and the limit 12 hours.
    set_clock(1, 8, 0, 0, 12, "E");
    EXPECT_EQ(advance_clock(12, 0, 0), clock_night_stop);
    EXPECT_EQ(advance_clock(0, 10, 0), clock_out_of_time);
}

int bar_pixels(int y) {
    int n = 0;
    for (int x = 0; x < 320; ++x) n += game_test::pixel_is(x, y, 2) ? 1 : 0;
    return n;
}

TEST(JourneyClock, BarShrinksBetweenMarksAndNeverGrowsBack) {
    game_machine();
    int az = state_number("Arizona"), ca = state_number("California");
    journey_destination = static_cast<int16_t>(ca);
    fill_current_names(0);
    draw_summary(az, 0);
    start_clock(az, ca);
    EXPECT_EQ(bar_pixels(0), 309 - 15 + 1);
    EXPECT_EQ(bar_pixels(1), 309 - 15 + 1);
    // Limit 30: three hours move the mark from 10 to 40.
    advance_clock(3, 0, 0);
    EXPECT_EQ(pc::bios_read_pixel(39, 0), 0);
    EXPECT_EQ(pc::bios_read_pixel(39, 1), 0);
    EXPECT_EQ(pc::bios_read_pixel(40, 0), 2);
    EXPECT_EQ(pc::bios_read_pixel(40, 1), 2);
    // A zone shift back leaves the bar as it is.
    change_zone(3, 2);
    EXPECT_EQ(pc::bios_read_pixel(39, 0), 0);
    EXPECT_EQ(pc::bios_read_pixel(40, 0), 2);
    EXPECT_EQ(time_mark(journey_clock.elapsed_hours), 30);
    // After a map change the bar is drawn again from the current mark.
    draw_summary(az, 1);
    EXPECT_EQ(pc::bios_read_pixel(29, 0), 0);
    EXPECT_EQ(pc::bios_read_pixel(30, 0), 2);
}

TEST(JourneyClock, MarksOfLongJourneysDoNotOverflow) {
    journey_clock.limit_hours = 250;
    EXPECT_EQ(time_mark(248), 10 + 248 * 300 / 250);
    EXPECT_EQ(time_mark(250), 310);
    journey_clock.limit_hours = 30;
    EXPECT_EQ(time_mark(0), 10);
    EXPECT_EQ(time_mark(-1), 0);  // truncated toward zero: 10 - 10
    EXPECT_EQ(time_mark(7), 80);
}

TEST(JourneyClock, ZoneChangeWestAtEightThirtyGoesBackToSevenThirty) {
    game_machine();
    start_clock(state_number("Indiana"), state_number("Kansas"));
    advance_clock(0, 30, 0);
    pc::trace_lines().clear();
    EXPECT_EQ(change_zone(5, 4), 1);
    EXPECT_EQ(journey_clock.hour, 7);
    EXPECT_EQ(journey_clock.minute, 30);
    EXPECT_EQ(journey_clock.elapsed_hours, -1);
    std::vector<std::string> expected = {"clear 22",
                                         "clear 24",
                                         "colours 17 1",
                                         text_event(0, 24, 3, 0, "Going from Eastern to Central Time."),
                                         "delay 100",
                                         day_text("DAY  1"),
                                         time_text(" 7:30 am CST"),
                                         "colours 16 0"};
    EXPECT_EQ(events(), expected);
}

TEST(JourneyClock, ZoneChangeThatUsesUpTheTime) {
    game_machine();
    set_clock(1, 18, 30, 30, 30, "M");
    EXPECT_EQ(change_zone(3, 4), 0);
    // The map's colours are not put back: the journey is over.
    EXPECT_EQ(events_of("colours"), std::vector<std::string>{"colours 17 1"});
}

TEST(JourneyClock, WestwardShiftOnABoatAfterMidnightGoesBackToTheDayBefore) {
    game_machine();
    // California to Alaska: the second zone line is passed at 0:18 am.
    set_clock(2, 0, 18, 30, 60, "Y");
    EXPECT_EQ(change_zone(1, 0), 1);
    EXPECT_EQ(journey_clock.day, 1);
    EXPECT_EQ(journey_clock.hour, 23);
    EXPECT_EQ(journey_clock.minute, 18);
    EXPECT_EQ(journey_clock.elapsed_hours, 29);
    EXPECT_TRUE(has_event(day_text("DAY  1")));
    EXPECT_TRUE(has_event(time_text("11:18 pm AST")));
}

TEST(JourneyClock, OutOfTime) {
    game_machine("{Esc}");
    EXPECT_EQ(show_out_of_time(), 27);
    std::vector<std::string> all = events();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0], "clear 22");
    EXPECT_EQ(all[1], "clear 23");
    EXPECT_EQ(all[2], "clear 24");
    EXPECT_EQ(all[3], text_event(1, 24, 3, 0, "  YOU ARE OUT OF TIME  "));
    EXPECT_EQ(all[4].rfind("tune " + pc::quoted(out_of_time_tune), 0), 0u) << all[4];
    EXPECT_EQ(all[5], "stop");
}

TEST(JourneyClock, SummaryLines) {
    game_machine();
    fill_current_names(1);
    journey_destination = static_cast<int16_t>(state_number("Connecticut"));
    draw_summary(state_number("Rhode Island"), 0);
    std::vector<std::string> expected = {text_event(0, 18, 2, 3, "Start:"), text_event(7, 18, 3, 0, "Providence"),
                                         text_event(0, 19, 2, 3, "End:"),   text_event(5, 19, 3, 0, "Hartford"),
                                         text_event(0, 20, 2, 3, "By:"),    text_event(0, 21, 2, 3, "Time:")};
    EXPECT_EQ(events(), expected);
}

TEST(JourneyClock, SwitchedOff) {
    game_machine();
    fill_current_names(0);
    timer_on = 0;
    journey_destination = static_cast<int16_t>(state_number("Connecticut"));
    set_clock(1, 19, 55, 0, 1, "E");
    start_clock(state_number("Rhode Island"), state_number("Connecticut"));
    draw_deadline();
    EXPECT_EQ(advance_clock(5, 30, 0), clock_go_on);
    EXPECT_EQ(change_zone(5, 4), 1);
    draw_summary(state_number("Rhode Island"), 0);
    std::vector<std::string> expected = {text_event(0, 18, 2, 3, "Start:"), text_event(7, 18, 3, 0, "Rhode Island"),
                                         text_event(0, 19, 2, 3, "End:"), text_event(5, 19, 3, 0, "Connecticut")};
    EXPECT_EQ(events(), expected);
    EXPECT_EQ(bar_pixels(0), 0);
    // Nothing moved.
    EXPECT_EQ(journey_clock.hour, 19);
    EXPECT_EQ(journey_clock.minute, 55);
    EXPECT_EQ(journey_clock.elapsed_hours, 0);
}

}  // namespace
