// SPDX-License-Identifier: GPL-2.0-or-later
// The fifty states as the game knows them: constant tables indexed by state
// number (0-49). Nothing here changes at run time.
//
// Inside `neighbours` and `compass_neighbours` a state is stored one-based
// (state number + 1) with 0 meaning "none", the same way question files store
// their answers.
#pragma once
#include <array>
#include <cstdint>

inline constexpr int state_count = 50;
inline constexpr int neighbour_slot_count = 8;
inline constexpr int zone_count = 6;

// Map numbers, the values of `on_west_map`.
inline constexpr int main_map = 0;
inline constexpr int west_map = 1;

// A screen pixel of the 320 x 200 graphics screen (x right, y down).
struct Point {
    int16_t x, y;
};

inline constexpr bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }

// The byte for the display's colour-select service and the palette (0 or 1)
// with which the state's or its capital's picture is shown.
struct PictureColours {
    uint8_t background, palette;
};

// State numbers by name, for tables and callers that name a particular state.
// Alphabetical, except Michigan, Mississippi, Missouri, Minnesota in that order,
// and Alaska and Hawaii after the 48 contiguous states.
namespace states {
enum StateNumber : int {
    alabama,
    arizona,
    arkansas,
    california,
    colorado,
    connecticut,
    delaware,
    florida,
    georgia,
    idaho,
    illinois,
    indiana,
    iowa,
    kansas,
    kentucky,
    louisiana,
    maine,
    maryland,
    massachusetts,
    michigan,
    mississippi,
    missouri,
    minnesota,
    montana,
    nebraska,
    nevada,
    new_hampshire,
    new_jersey,
    new_mexico,
    new_york,
    north_carolina,
    north_dakota,
    ohio,
    oklahoma,
    oregon,
    pennsylvania,
    rhode_island,
    south_carolina,
    south_dakota,
    tennessee,
    texas,
    utah,
    vermont,
    virginia,
    washington,
    west_virginia,
    wisconsin,
    wyoming,
    alaska,
    hawaii,
};
static_assert(hawaii == state_count - 1);

// Alaska and Hawaii, which the maps and the routes treat apart from the
// other states.
inline bool is_alaska_or_hawaii(int s) { return s == alaska || s == hawaii; }
}  // namespace states

// Names, zones and groups.
extern const std::array<const char*, state_count> state_names;
extern const std::array<const char*, state_count> capital_names;
// Other spellings of capitals, accepted as answers besides capital_names:
// the spellings that earlier versions showed ("Bismark", "St Paul", the
// editor's "Sante Fe") and "Saint Paul". Question sets store numbers, so
// only typed answers meet these.
struct OtherSpelling {
    const char* name;
    int state;
};
inline constexpr int other_spelling_count = 4;
extern const std::array<OtherSpelling, other_spelling_count> other_capital_spellings;
extern const std::array<const char*, zone_count> zone_names;    // "Alaska-Hawaii" ... "Eastern"
extern const std::array<const char*, zone_count> zone_letters;  // "A" ... "E"; the clock adds "ST"
extern const std::array<uint8_t, state_count> state_zones;      // 0-5, the offset in hours from zone 0

// Group number 0-3 in the low four bits, the sample flag in bit 4.
inline constexpr uint8_t group_mask = 0x0F;
inline constexpr uint8_t sample_flag = 0x10;
extern const std::array<uint8_t, state_count> state_group;

// Maps and points, each in the frame of the state's home map, except the
// distance points, which are always in the main map's frame.
extern const std::array<uint8_t, state_count> on_west_map;
extern const std::array<Point, state_count> label_points;
extern const std::array<Point, state_count> capital_points;
extern const std::array<Point, state_count> distance_points;
extern const std::array<PictureColours, state_count> picture_colours;

// The position of each state on the map that is not its home map; (0, 0) when
// it is not drawn there. Alaska and Hawaii lie off the main map.
extern const std::array<Point, state_count> other_map_points;

// Eight slots per state, used slots first, the rest 0. The border point in a
// slot is where the car leaves the state towards that neighbour (a port for the
// boat lines to and from Alaska and Hawaii).
extern const std::array<std::array<uint8_t, neighbour_slot_count>, state_count> neighbours;
extern const std::array<std::array<Point, neighbour_slot_count>, state_count> border_points;

// The state reached going north, south, east and west, one-based, 0 for none.
// Not always a neighbour (Washington north is Alaska).
inline constexpr int compass_north = 0;
inline constexpr int compass_south = 1;
inline constexpr int compass_east = 2;
inline constexpr int compass_west = 3;
extern const std::array<std::array<uint8_t, 4>, state_count> compass_neighbours;

// The one bent drive: a leg between the Michigan-Wisconsin border point and
// Michigan's capital point (either way) goes through Michigan's label point.
inline constexpr Point waypoint_border_end = {204, 33};
inline constexpr Point waypoint_capital_end = {228, 48};
inline constexpr Point waypoint = {224, 29};

// On the west map a boat crossing x = 225 passes between zones 0 and 1, and
// one crossing x = 245 between zones 1 and 2.
inline constexpr int boat_zone_line_0_1 = 225;
inline constexpr int boat_zone_line_1_2 = 245;
