// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing on the maps: which map shows, the compass, the point rule, painted
// states, the halves of roads and the flashed wrong guess, on block maps.
#include <gtest/gtest.h>

#include "map/map_drawing.h"
#include "tests/map/map_machine.h"

using namespace map_test;
using namespace states;

namespace {

class MapDrawing : public ::testing::Test {
protected:
    void SetUp() override { map_machine(block_disk()); }
};

struct ShowMapCase {
    int previous, state;
    int result;
    const char* file;  // nullptr: nothing loaded
};

TEST_F(MapDrawing, ShowMapForLoadsOnlyWhenTheHomeMapChanges) {
    // clang-format off
    const ShowMapCase cases[] = {
        {-1, texas, 1, "krv48"},   {texas, oklahoma, 0, nullptr}, {oregon, alaska, 0, nullptr},
        {idaho, oregon, 1, "west.map"}, {-1, hawaii, 1, "west.map"}, {california, nevada, 1, "krv48"},
    };
    // clang-format on
    for (const ShowMapCase& c : cases) {
        pc::trace_lines().clear();
        EXPECT_EQ(show_map_for(c.previous, c.state), c.result) << c.previous << " " << c.state;
        std::vector<std::string> ev = events();
        if (c.file) {
            EXPECT_EQ(count_prefix(ev, "picture \"" + std::string(c.file) + "\" -> "), 1) << c.file;
            EXPECT_EQ(count_prefix(ev, "colours 16 0"), 1);
        } else {
            EXPECT_EQ(count_prefix(ev, "picture "), 0) << c.previous << " " << c.state;
        }
    }
}

TEST_F(MapDrawing, AMissingMapStillCountsAsDrawn) {
    map_machine(block_disk(), "{Esc}");
    ASSERT_EQ(chdir(KORV_BINARY_DIR), 0);  // no maps here: the Master Disk prompt, then Escape
    pc::reset_files();
    EXPECT_EQ(show_map_for(-1, texas), 1);
    EXPECT_TRUE(
        in_order(events(), {"text 10 6 15 0 0 \"Please place a Master Disk\"", "load \"krv48\" 16006 1 -> -1"}));
}

struct CompassCase {
    int state, placement;
    int x, y;
};

TEST_F(MapDrawing, CompassStandsInTheCornerOfTheMapShown) {
    const CompassCase cases[] = {{alaska, 0, 40, 110}, {oregon, 1, 40, 110}, {texas, 0, 0, 140}, {texas, 1, 60, 130}};
    for (const CompassCase& c : cases) {
        set_graphics_mode(0);
        draw_compass(c.state, c.placement);
        EXPECT_TRUE(image_at(c.x, c.y, compass_image)) << c.state << " " << c.placement;
    }
}

struct PointCase {
    int state, map, capital_mode;
    Point p;
    bool on_map;
};

TEST_F(MapDrawing, PointRule) {
    // clang-format off
    const PointCase cases[] = {
        {arizona, west_map, 0, {278, 116}, true},   {nevada, west_map, 0, {270, 106}, true},
        {idaho, west_map, 1, {273, 92}, true},      {california, main_map, 0, {22, 72}, true},
        {oregon, main_map, 1, {37, 37}, true},      {washington, main_map, 0, {42, 20}, true},
        {kansas, main_map, 0, {152, 83}, true},     {kansas, main_map, 1, {160, 80}, true},
        {hawaii, west_map, 1, {170, 140}, true},    {florida, west_map, 0, {0, 0}, false},
        {alaska, main_map, 0, {-70, -50}, false},   {hawaii, main_map, 0, {-100, 90}, false},
    };
    // clang-format on
    for (const PointCase& c : cases) {
        Point p = point_on_map(c.state, c.map, c.capital_mode);
        EXPECT_EQ(p, c.p) << state_names[c.state];
        EXPECT_EQ(is_on_map(p), c.on_map) << state_names[c.state];
    }
}

TEST_F(MapDrawing, FillStatePaintsOneStateFromItsSeed) {
    show_map_for(-1, texas);
    fill_state(texas, 1);
    EXPECT_EQ(pixel(label_points[texas]), 3);
    EXPECT_EQ(count_colour(3), 25);
    EXPECT_EQ(pixel(label_points[oklahoma]), 1);

    fill_state(california, 0);  // seen on the main map
    EXPECT_EQ(pixel(22, 72), 3);
    EXPECT_EQ(count_colour(3), 50);
}

TEST_F(MapDrawing, FillStateOfAStateNotOnTheMapPaintsNothing) {
    show_map_for(-1, texas);
    std::vector<uint8_t> before = screen_pixels();
    fill_state(florida, 0);  // no point on the west map's frame: (0, 0)
    fill_state(alaska, 0);   // off the left of the main map
    fill_state(hawaii, 0);
    EXPECT_EQ(screen_pixels(), before);
}

struct SegmentCase {
    int map, from, to, capital_mode;
    int result;
    Point from_point, border;
};

TEST_F(MapDrawing, LegSegmentHalvesOfRoads) {
    const SegmentCase cases[] = {
        // both at home: the from point and from's own border point
        {main_map, nevada, california, 0, 1, {52, 74}, {36, 78}},
        {main_map, nevada, california, 1, 1, {32, 72}, {36, 78}},
        // from seen on the other map, to at home: to's border point
        {main_map, california, nevada, 0, 1, {22, 72}, {36, 78}},
        {west_map, nevada, oregon, 0, 1, {270, 106}, {266, 100}},
        // both on the other map: halfway between their points, truncated
        {west_map, idaho, montana, 0, 1, {273, 92}, {278, 89}},
        {west_map, idaho, utah, 0, 1, {273, 92}, {276, 98}},
        {west_map, idaho, nevada, 1, 1, {273, 92}, {271, 99}},
        // Alaska and Hawaii on the main map run to its left edge
        {main_map, washington, alaska, 0, 1, {42, 20}, {2, 2}},
        {main_map, oregon, hawaii, 0, 1, {37, 37}, {2, 90}},
        {main_map, alaska, washington, 0, 1, {2, 2}, {22, 11}},
        {main_map, hawaii, california, 0, 1, {2, 90}, {12, 81}},
        {main_map, alaska, hawaii, 0, 0, {2, 2}, {0, 0}},
        {main_map, hawaii, alaska, 0, 0, {2, 90}, {0, 0}},
    };
    for (const SegmentCase& c : cases) {
        capital_mode = static_cast<int16_t>(c.capital_mode);
        int16_t fx = -1, fy = -1, bx = 0, by = 0;
        int r = leg_segment(c.map, c.from, c.to, &fx, &fy, &bx, &by);
        std::string label = std::string(state_names[c.from]) + " to " + state_names[c.to];
        EXPECT_EQ(r, c.result) << label;
        EXPECT_EQ((Point{fx, fy}), c.from_point) << label;
        if (r == 1) {
            EXPECT_EQ((Point{bx, by}), c.border) << label;
        }
    }
    capital_mode = 0;
}

TEST_F(MapDrawing, LegSegmentHasNothingToDrawOffTheMapOrBetweenStatesThatDoNotBorder) {
    struct Case {
        int map, from, to;
        Point from_point;  // set even when there is nothing to draw
    };
    const Case cases[] = {
        {west_map, alabama, georgia, {0, 0}},         // Alabama is not drawn on the west map
        {west_map, arkansas, tennessee, {317, 113}},  // Tennessee is not drawn there
        {main_map, texas, maine, {152, 126}},         // no border between them
        {west_map, oregon, montana, {262, 96}},
    };
    for (const Case& c : cases) {
        int16_t fx = -1, fy = -1, bx = 0, by = 0;
        EXPECT_EQ(leg_segment(c.map, c.from, c.to, &fx, &fy, &bx, &by), 0) << state_names[c.from];
        EXPECT_EQ((Point{fx, fy}), c.from_point) << state_names[c.from];
    }
}

TEST_F(MapDrawing, AlaskaOrHawaiiGuessedOnTheMainMapIsOnlyANote) {
    struct Case {
        int guess, capital_mode;
        const char* note;
    };
    const Case cases[] = {{alaska, 0, "Alaska is not on this map!"},
                          {alaska, 1, "Juneau is not on this map!"},
                          {hawaii, 0, "Hawaii is not on this map!"},
                          {hawaii, 1, "Honolulu is not on this map!"}};
    for (const Case& c : cases) {
        show_map_for(-1, kansas);
        pc::trace_lines().clear();
        std::vector<uint8_t> map_before = screen_pixels();
        highlight_guess(c.guess, 1, kansas, c.capital_mode);
        std::vector<std::string> ev = events();
        ASSERT_EQ(ev.size(), 2u);
        EXPECT_EQ(ev[0], text_event(0, 23, 3, 0, c.note, 1));
        EXPECT_EQ(ev[1], text_event(0, 23, 3, 0, c.note));
        // Only row 23 changed: nothing is painted.
        std::vector<uint8_t> after = screen_pixels();
        for (int i = 0; i < 23 * 8 * 320; ++i)
            ASSERT_EQ(after[static_cast<size_t>(i)], map_before[static_cast<size_t>(i)]);
        unhighlight_guess(c.guess, kansas, 1);
        EXPECT_EQ(screen_pixels(), after);
    }
}

TEST_F(MapDrawing, AWrongGuessFlashesAndGoesBack) {
    struct Case {
        int guess, current, main_shown;
        Point seed;  // (0, 0): nothing to paint
    };
    // clang-format off
    const Case cases[] = {
        {texas, kansas, 1, {152, 126}},
        {california, nevada, 1, {22, 72}},    // seen on the main map
        {arizona, california, 0, {278, 116}},  // seen on the west map
        {florida, alaska, 0, {0, 0}},          // not on the west map
        {kansas, hawaii, 0, {305, 106}},
    };
    // clang-format on
    for (const Case& c : cases) {
        show_map_for(-1, c.current);
        std::vector<uint8_t> before = screen_pixels();
        highlight_guess(c.guess, c.main_shown, c.current, 0);
        EXPECT_TRUE(events().empty() || count_prefix(events(), "text ") == 0);
        if (c.seed.x > 0) {
            EXPECT_EQ(pixel(c.seed), 3) << state_names[c.guess];
            EXPECT_EQ(count_colour(3), 25) << state_names[c.guess];
        } else {
            EXPECT_EQ(screen_pixels(), before) << state_names[c.guess];
        }
        unhighlight_guess(c.guess, c.current, c.main_shown);
        EXPECT_EQ(screen_pixels(), before) << state_names[c.guess];
    }
}

}  // namespace
