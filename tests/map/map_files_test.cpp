// SPDX-License-Identifier: GPL-2.0-or-later
// The bundled map pictures against the game's own tables, by the map checks
// that "korvtool check-maps" runs for the map generator: what the painting,
// the roads and the compass rely on (each state one 4-connected colour-1 area
// holding its seed, the capitals and border points where they belong, roads
// that stay in their two states, the text rows free) and that the shapes stay
// true to the real ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "states/geography_tables.h"
#include "tools/korvtool/map_checks.h"

namespace {

using map_checks::MapPicture;
using map_checks::Problems;

std::string master_path(const std::string& name) { return std::string(KORV_SOURCE_DIR) + "/data/master/" + name; }

std::vector<uint8_t> read_master_file(const std::string& name) {
    std::ifstream file(master_path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

MapPicture load_map(int number) {
    MapPicture map;
    std::string error;
    EXPECT_TRUE(map_checks::read_map(read_master_file(number == main_map ? "krv48" : "west.map"), number, &map, &error))
        << error;
    return map;
}

class MapFiles : public testing::TestWithParam<int> {
protected:
    static MapPicture& map_for(int number) {
        static MapPicture maps[2] = {load_map(main_map), load_map(west_map)};
        return maps[number];
    }
    const MapPicture& map() const { return map_for(GetParam()); }
};

TEST_P(MapFiles, EachSeedHasAnAreaOfItsOwn) { EXPECT_EQ(map_checks::seed_problems(map()), Problems{}); }

TEST_P(MapFiles, CapitalsLieInTheirStates) { EXPECT_EQ(map_checks::capital_problems(map()), Problems{}); }

TEST_P(MapFiles, BorderPointsLieNearBothTheirStatesAndPortsOnTheCoast) {
    EXPECT_EQ(map_checks::border_problems(map()), Problems{});
    double worst = 0;
    for (const map_checks::BorderReach& r : map_checks::border_reaches(map()))
        worst = std::max({worst, r.to_a, r.to_b});
    RecordProperty("farthest_border_point_px", std::to_string(worst));
}

TEST_P(MapFiles, RoadsRunOnlyThroughTheirTwoStates) { EXPECT_EQ(map_checks::road_problems(map()), Problems{}); }

TEST_P(MapFiles, TheTextRowsStayBackground) { EXPECT_EQ(map_checks::text_row_problems(map()), Problems{}); }

TEST_P(MapFiles, TheCompassCoversNoLandAtItsPlaces) {
    EXPECT_EQ(map_checks::compass_problems(map(), read_master_file("nsew.pic")), Problems{});
}

std::string map_name(const testing::TestParamInfo<int>& param) { return param.param == main_map ? "Main" : "West"; }

INSTANTIATE_TEST_SUITE_P(BothMaps, MapFiles, testing::Values(main_map, west_map), map_name);

TEST(MainMap, StateAreasFollowTheRealOnes) {
    MapPicture map = load_map(main_map);
    double correlation = map_checks::log_area_correlation(map);
    RecordProperty("log_area_correlation", std::to_string(correlation));
    EXPECT_GE(correlation, map_checks::least_log_area_correlation);
    EXPECT_EQ(map_checks::area_problems(map), Problems{});
}

// The checks themselves catch a damaged map: each damage below must bring the
// problem named.
struct Damage {
    const char* what;
    std::function<void(MapPicture&)> damage;
    std::function<Problems(const MapPicture&)> check;
    std::string expected;
};

void fill_box(MapPicture& map, int x0, int y0, int x1, int y1, int colour) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) map.set_colour(x, y, colour);
}

const Damage damages[] = {
    {"a land bridge lets Kansas's fill run into Nebraska",
     [](MapPicture& m) {
         Point kansas = label_points[states::kansas];
         for (int y = capital_points[states::nebraska].y; y <= capital_points[states::kansas].y; ++y)
             m.set_colour(kansas.x, y, 1);
     },
     map_checks::seed_problems, "Nebraska and Kansas share one area"},
    {"Topeka turned into sea",
     [](MapPicture& m) { m.set_colour(capital_points[states::kansas].x, capital_points[states::kansas].y, 0); },
     map_checks::capital_problems, "capital point of Kansas (160, 80) is not in its state"},
    {"land in text row 0", [](MapPicture& m) { fill_box(m, 150, 5, 151, 7, 1); }, map_checks::text_row_problems,
     "6 map pixels in text row 0, the first at (150, 5)"},
    {"a pixel of road colour in the message rows", [](MapPicture& m) { m.set_colour(300, 190, 2); },
     map_checks::text_row_problems, "1 map pixels in the message rows, the first at (300, 190)"},
    {"Iowa pushed back from its border point with Illinois",
     [](MapPicture& m) {
         Point p = border_points[states::iowa][0];  // towards Illinois
         for (int y = p.y - 5; y <= p.y + 5; ++y)
             for (int x = p.x - 5; x <= p.x + 5; ++x)
                 if ((x - p.x) * (x - p.x) + (y - p.y) * (y - p.y) <= 16 && x <= p.x + 1) m.set_colour(x, y, 0);
     },
     map_checks::border_problems, "border point of Iowa towards Illinois (195, 63) is 4.1 px from Iowa"},
    {"land under the compass", [](MapPicture& m) { m.set_colour(10, 150, 1); },
     [](const MapPicture& m) { return map_checks::compass_problems(m, read_master_file("nsew.pic")); },
     "the compass at (0, 140) covers 1 land pixels"},
};

TEST(MainMap, ChecksCatchADamagedMap) {
    for (const Damage& d : damages) {
        MapPicture map = load_map(main_map);
        d.damage(map);
        map.number_areas();
        Problems problems = d.check(map);
        EXPECT_NE(std::find(problems.begin(), problems.end(), d.expected), problems.end())
            << d.what << ": expected \"" << d.expected << "\" among " << testing::PrintToString(problems);
    }
}

// The generator's command runs the same checks: it passes the bundled maps and
// fails a damaged copy.
TEST(CheckMapsCommand, PassesTheBundledMapsAndFailsADamagedOne) {
    std::string korvtool = std::string(KORV_BINARY_DIR) + "/korvtool";
    std::string quiet = " >/dev/null 2>&1";
    EXPECT_EQ(std::system((korvtool + " check-maps --compass " + master_path("nsew.pic") + " " + master_path("krv48") +
                           " " + master_path("west.map") + quiet)
                              .c_str()),
              0);
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "check_maps_damaged";
    std::filesystem::create_directories(dir);
    std::vector<uint8_t> bytes = read_master_file("krv48");
    bytes[6 + 2 * 80 + 40] = 0x55;  // four land pixels in text row 0
    std::ofstream(dir / "krv48", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_NE(std::system((korvtool + " check-maps " + (dir / "krv48").string() + quiet).c_str()), 0);
}

}  // namespace
