// SPDX-License-Identifier: GPL-2.0-or-later
// One drive leg on a blank screen: the steps and the blot, the pen that is
// not put in place, the minutes a step costs, the four modes, the zone lines
// of a boat trip.
#include <gtest/gtest.h>

#include "tests/journeys/journey_machine.h"

using namespace journey_test;
using namespace states;

namespace {

class DriveLeg : public ::testing::Test {
protected:
    void SetUp() override {
        journey_machine("");
        // A long journey: time enough for any leg here.
        start_clock(florida, washington);
        car_position = {0, 0};
        save_under_car(car_position, car_background);
        pc::trace_lines().clear();
    }
    int minutes_used() const { return (journey_clock.hour - 8) * 60 + journey_clock.minute; }
};

TEST_F(DriveLeg, AStraightLegPlotsThePenWithItsPlusShapedBlot) {
    pen_x = 100;
    pen_y = 100;
    EXPECT_EQ(drive_leg(100, 100, 105, 100, drive_arrive, 0), 1);
    EXPECT_EQ((Point{pen_x, pen_y}), (Point{105, 100}));
    for (int x = 100; x <= 106; ++x) EXPECT_EQ(pixel(x, 100), 2) << x;
    for (int x = 101; x <= 105; ++x) {
        EXPECT_EQ(pixel(x, 99), 2) << x;
        EXPECT_EQ(pixel(x, 101), 2) << x;
    }
    EXPECT_EQ(count_colour(2), 7 + 5 + 5);
    EXPECT_EQ(minutes_used(), 5 * 10);
    EXPECT_EQ(count_prefix(events(), "delay 4"), 5);
}

struct StepCase {
    int x1, y1;
    int diagonal, straight;
};

TEST_F(DriveLeg, TheMajorAxisAndTheErrorTermDecideTheSteps) {
    const StepCase cases[] = {
        {110, 103, 3, 7},  // x major: 10 steps, 3 of them diagonal
        {103, 110, 3, 7},  // y major
        {90, 90, 10, 0},   // a tie goes to x; every step diagonal
        {100, 88, 0, 12},  // straight up
        {100, 100, 0, 0},  // no step at all
    };
    for (const StepCase& c : cases) {
        SetUp();
        pen_x = 100;
        pen_y = 100;
        drive_leg(100, 100, static_cast<int16_t>(c.x1), static_cast<int16_t>(c.y1), drive_arrive, 0);
        EXPECT_EQ((Point{pen_x, pen_y}), (Point{static_cast<int16_t>(c.x1), static_cast<int16_t>(c.y1)}));
        EXPECT_EQ(minutes_used(), c.diagonal * 18 + c.straight * 10) << c.x1 << " " << c.y1;
        EXPECT_EQ(count_prefix(events(), "delay 4"), c.diagonal + c.straight);
    }
}

TEST_F(DriveLeg, OnTheWestMapAStepCostsThreeTimesAsMuch) {
    pen_x = 100;
    pen_y = 100;
    drive_leg(100, 100, 110, 103, drive_arrive, 1);
    EXPECT_EQ(minutes_used(), 3 * (3 * 18 + 7 * 10));
}

TEST_F(DriveLeg, TheTrailStartsWhereThePenStands) {
    pen_x = 50;
    pen_y = 50;
    drive_leg(100, 100, 105, 100, drive_arrive, 0);
    EXPECT_EQ((Point{pen_x, pen_y}), (Point{55, 50}));
    EXPECT_EQ(pixel(53, 50), 2);
    EXPECT_EQ(pixel(103, 100), 0);
}

TEST_F(DriveLeg, TheRedrawModeTakesNoTimeAndDoesNotWait) {
    pen_x = 100;
    pen_y = 100;
    drive_leg(100, 100, 120, 100, drive_redraw, 0);
    EXPECT_EQ(minutes_used(), 0);
    EXPECT_EQ(count_prefix(events(), "delay "), 0);
    EXPECT_EQ(count_prefix(events(), "text "), 0);
    EXPECT_EQ(pixel(120, 100), 2);
}

TEST_F(DriveLeg, TheLeaveModeTakesTheCarOffFirst) {
    car_position = {40, 60};
    save_under_car(car_position, car_background);
    draw_car(car_position);
    ASSERT_GT(count_colour(3) + count_colour(1) + count_colour(2), 0);
    pen_x = 200;
    pen_y = 100;
    drive_leg(200, 100, 201, 100, drive_leave, 0);
    for (int y = 60; y < 64; ++y)
        for (int x = 40; x < 48; ++x) EXPECT_EQ(pixel(x, y), 0);
}

struct ZoneCase {
    int16_t x0, x1;
    std::vector<std::string> messages;
};

TEST_F(DriveLeg, ABoatPassesTheZoneLinesOnTheWestMap) {
    const ZoneCase cases[] = {
        {180, 258, {"Going from Alaska-Hawaii to Yukon Time.", "Going from Yukon to Pacific Time."}},
        {258, 180, {"Going from Pacific to Yukon Time.", "Going from Yukon to Alaska-Hawaii Time."}},
        {212, 180, {}},  // Alaska to Hawaii crosses neither line
    };
    for (const ZoneCase& c : cases) {
        SetUp();
        pen_x = c.x0;
        pen_y = 120;
        EXPECT_EQ(drive_leg(c.x0, 120, c.x1, 100, drive_boat, 1), 1);
        std::vector<std::string> shown;
        for (const std::string& e : events())
            if (starts_with(e, "text 0 24 3 0 0 \"Going from")) shown.push_back(e.substr(16));
        std::vector<std::string> expected;
        for (const std::string& m : c.messages) expected.push_back(pc::quoted(m));
        EXPECT_EQ(shown, expected) << c.x0 << " to " << c.x1;
    }
}

TEST_F(DriveLeg, ALandStepAtEightInTheEveningStopsForTheNightAndTheDrivingTuneStartsAgain) {
    journey_clock.hour = 19;
    journey_clock.minute = 55;
    pen_x = 100;
    pen_y = 100;
    EXPECT_EQ(drive_leg(100, 100, 101, 101, drive_arrive, 0), 1);
    EXPECT_TRUE(in_order(events(), {tune_event(night_tune), text_event(0, 24, 3, 0, "Time to stop for the night."),
                                    text_event(0, 24, 3, 0, "Off we go again!"), tune_event(driving_tune), "delay 4"}));
    EXPECT_EQ(journey_clock.day, 2);
}

TEST_F(DriveLeg, ABoatNeverStopsForTheNight) {
    journey_clock.hour = 19;
    journey_clock.minute = 55;
    pen_x = 100;
    pen_y = 100;
    EXPECT_EQ(drive_leg(100, 100, 120, 100, drive_boat, 1), 1);
    EXPECT_EQ(count_prefix(events(), "tune "), 0);
    EXPECT_EQ(journey_clock.day, 2);  // through midnight
    EXPECT_EQ(journey_clock.hour, 5);
    EXPECT_EQ(journey_clock.minute, 55);
}

TEST_F(DriveLeg, TheLegEndsAtTheStepThatUsesUpTheTime) {
    journey_clock.elapsed_hours = journey_clock.limit_hours;
    pen_x = 100;
    pen_y = 100;
    EXPECT_EQ(drive_leg(100, 100, 120, 100, drive_arrive, 0), 0);
    EXPECT_EQ((Point{pen_x, pen_y}), (Point{101, 100}));
    EXPECT_EQ(count_prefix(events(), "delay 4"), 0);
}

TEST_F(DriveLeg, WithoutTheTimerTheCarStillDrivesAtItsPace) {
    timer_on = 0;
    pen_x = 100;
    pen_y = 100;
    EXPECT_EQ(drive_leg(100, 100, 120, 100, drive_arrive, 0), 1);
    EXPECT_EQ(count_prefix(events(), "delay 4"), 20);
    EXPECT_EQ(count_prefix(events(), "text "), 0);
}

struct WaypointCase {
    Point from, to;
    int mode;
    int waits;
};

TEST_F(DriveLeg, TheMichiganLegBendsThroughTheWaypoint) {
    const WaypointCase cases[] = {
        {{204, 33}, {228, 48}, drive_arrive, 20 + 19},
        {{228, 48}, {204, 33}, drive_leave, 19 + 20},
        // The bent part is an arrive leg whatever the mode, so the route
        // redraw waits for it (and only for it).
        {{204, 33}, {228, 48}, drive_redraw, 20},
        // Any other leg goes straight.
        {{204, 34}, {228, 48}, drive_arrive, 24},
        {{224, 29}, {204, 33}, drive_arrive, 20},
    };
    for (const WaypointCase& c : cases) {
        SetUp();
        timer_on = 0;
        pen_x = c.from.x;
        pen_y = c.from.y;
        drive_leg(c.from.x, c.from.y, c.to.x, c.to.y, c.mode, 0);
        EXPECT_EQ((Point{pen_x, pen_y}), c.to);
        EXPECT_EQ(count_prefix(events(), "delay 4"), c.waits) << c.from.x << "," << c.from.y << " mode " << c.mode;
    }
    // The bent trail passes the waypoint itself.
    SetUp();
    pen_x = 228;
    pen_y = 48;
    drive_leg(228, 48, 204, 33, drive_redraw, 0);
    EXPECT_EQ(pixel(waypoint), 2);
    EXPECT_EQ(pixel(216, 40), 0);  // on the straight line, off the bent one
}

}  // namespace
