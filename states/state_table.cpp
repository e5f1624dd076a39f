// SPDX-License-Identifier: GPL-2.0-or-later
// The state table: one row a state, by state number. The named per-state
// arrays that the rest of the game reads are the columns of this table.
#include "states/geography_tables.h"

using namespace states;

namespace {

constexpr bool yes = true;
constexpr bool no = false;

struct StateRow {
    const char* state;
    const char* capital;
    int zone;
    int group;
    bool sample;
    int home_map;
    Point label;
    Point capital_point;
    PictureColours colours;
};

// Columns: state, capital, zone, group, sample, home map, label point,
// capital point, picture colours (background, palette).
// The capitals are spelt as an atlas spells them; other_capital_spellings
// holds the spellings that earlier versions showed, still accepted.
// The table keeps its columns.
// clang-format off
constexpr StateRow state_table[state_count] = {
    /*  0 */ {"Alabama",        "Montgomery",     4, 1, no,  main_map, {228, 111}, {224, 116}, {24, 1}},
    /*  1 */ {"Arizona",        "Phoenix",        3, 3, no,  main_map, { 72, 110}, { 72, 112}, {24, 0}},
    /*  2 */ {"Arkansas",       "Little Rock",    4, 2, no,  main_map, {192, 107}, {188, 108}, {16, 0}},
    /*  3 */ {"California",     "Sacramento",     2, 3, no,  west_map, {263, 110}, {259, 107}, {24, 1}},
    /*  4 */ {"Colorado",       "Denver",         3, 3, yes, main_map, {112,  80}, {112,  76}, {24, 1}},
    /*  5 */ {"Connecticut",    "Hartford",       5, 0, yes, main_map, {296,  45}, {296,  45}, {24, 1}},
    /*  6 */ {"Delaware",       "Dover",          5, 0, no,  main_map, {286,  64}, {288,  64}, {24, 1}},
    /*  7 */ {"Florida",        "Tallahassee",    5, 1, yes, main_map, {244, 133}, {248, 132}, {24, 0}},
    /*  8 */ {"Georgia",        "Atlanta",        5, 1, no,  main_map, {248, 113}, {240, 108}, {24, 1}},
    /*  9 */ {"Idaho",          "Boise",          3, 3, no,  main_map, { 64,  33}, { 60,  44}, {24, 0}},
    /* 10 */ {"Illinois",       "Springfield",    4, 2, no,  main_map, {208,  74}, {204,  72}, {16, 0}},
    /* 11 */ {"Indiana",        "Indianapolis",   5, 1, no,  main_map, {224,  70}, {220,  68}, {16, 0}},
    /* 12 */ {"Iowa",           "Des Moines",     4, 2, no,  main_map, {180,  60}, {176,  60}, {24, 1}},
    /* 13 */ {"Kansas",         "Topeka",         4, 2, no,  main_map, {152,  83}, {160,  80}, {16, 0}},
    /* 14 */ {"Kentucky",       "Frankfort",      5, 1, no,  main_map, {232,  85}, {232,  80}, {24, 0}},
    /* 15 */ {"Louisiana",      "Baton Rouge",    4, 2, no,  main_map, {192, 129}, {196, 136}, {16, 0}},
    /* 16 */ {"Maine",          "Augusta",        5, 0, no,  main_map, {308,  18}, {304,  20}, {16, 1}},
    /* 17 */ {"Maryland",       "Annapolis",      5, 0, no,  main_map, {276,  63}, {280,  64}, {24, 0}},
    /* 18 */ {"Massachusetts",  "Boston",         5, 0, no,  main_map, {296,  39}, {300,  36}, {24, 1}},
    /* 19 */ {"Michigan",       "Lansing",        5, 1, no,  main_map, {224,  29}, {228,  48}, {17, 0}},
    /* 20 */ {"Mississippi",    "Jackson",        4, 1, no,  main_map, {212, 121}, {204, 123}, {16, 1}},
    /* 21 */ {"Missouri",       "Jefferson City", 4, 2, no,  main_map, {188,  83}, {188,  84}, {16, 1}},
    /* 22 */ {"Minnesota",      "St. Paul",       4, 0, no,  main_map, {172,  39}, {180,  40}, {17, 1}},
    /* 23 */ {"Montana",        "Helena",         3, 3, no,  main_map, {104,  26}, { 88,  28}, {16, 1}},
    /* 24 */ {"Nebraska",       "Lincoln",        4, 2, no,  main_map, {148,  64}, {156,  68}, {17, 0}},
    /* 25 */ {"Nevada",         "Carson City",    2, 3, no,  main_map, { 52,  74}, { 32,  72}, {16, 0}},
    /* 26 */ {"New Hampshire",  "Concord",        5, 0, no,  main_map, {296,  30}, {300,  32}, {16, 0}},
    /* 27 */ {"New Jersey",     "Trenton",        5, 0, no,  main_map, {290,  57}, {288,  56}, {24, 0}},
    /* 28 */ {"New Mexico",     "Santa Fe",       3, 3, no,  main_map, {112, 109}, {108, 100}, {17, 0}},
    /* 29 */ {"New York",       "Albany",         5, 0, yes, main_map, {288,  46}, {284,  40}, {16, 0}},
    /* 30 */ {"North Carolina", "Raleigh",        5, 1, yes, main_map, {264,  92}, {276,  92}, {16, 1}},
    /* 31 */ {"North Dakota",   "Bismarck",       4, 2, no,  main_map, {144,  26}, {140,  28}, {17, 0}},
    /* 32 */ {"Ohio",           "Columbus",       5, 1, yes, main_map, {240,  66}, {240,  68}, {16, 1}},
    /* 33 */ {"Oklahoma",       "Oklahoma City",  4, 2, no,  main_map, {152,  97}, {156, 100}, {24, 1}},
    /* 34 */ {"Oregon",         "Salem",          2, 3, no,  west_map, {262,  96}, {258,  94}, {24, 0}},
    /* 35 */ {"Pennsylvania",   "Harrisburg",     5, 0, no,  main_map, {272,  57}, {272,  57}, {24, 0}},
    /* 36 */ {"Rhode Island",   "Providence",     5, 0, no,  main_map, {304,  43}, {304,  43}, {16, 0}},
    /* 37 */ {"South Carolina", "Columbia",       5, 1, no,  main_map, {260, 104}, {260, 104}, {24, 1}},
    /* 38 */ {"South Dakota",   "Pierre",         4, 2, no,  main_map, {142,  45}, {140,  42}, {16, 0}},
    /* 39 */ {"Tennessee",      "Nashville",      4, 1, no,  main_map, {224,  97}, {228,  94}, {16, 0}},
    /* 40 */ {"Texas",          "Austin",         4, 0, no,  main_map, {152, 126}, {156, 136}, {24, 0}},
    /* 41 */ {"Utah",           "Salt Lake City", 3, 3, no,  main_map, { 76,  74}, { 76,  70}, {24, 1}},
    /* 42 */ {"Vermont",        "Montpelier",     5, 0, no,  main_map, {288,  24}, {288,  24}, {24, 1}},
    /* 43 */ {"Virginia",       "Richmond",       5, 1, no,  main_map, {272,  80}, {276,  76}, {24, 1}},
    /* 44 */ {"Washington",     "Olympia",        2, 3, yes, west_map, {264,  87}, {262,  85}, {24, 0}},
    /* 45 */ {"West Virginia",  "Charleston",     5, 1, no,  main_map, {256,  72}, {252,  76}, {16, 0}},
    /* 46 */ {"Wisconsin",      "Madison",        4, 2, no,  main_map, {200,  46}, {200,  48}, {16, 0}},
    /* 47 */ {"Wyoming",        "Cheyenne",       3, 3, no,  main_map, {104,  54}, {116,  64}, {16, 0}},
    /* 48 */ {"Alaska",         "Juneau",         0, 3, no,  west_map, {212,  29}, {240,  52}, {16, 1}},
    /* 49 */ {"Hawaii",         "Honolulu",       0, 3, yes, west_map, {175, 143}, {170, 140}, {16, 0}},
};
// clang-format on

// Distances are measured on the main map's frame, so the five west-map states
// get points off to the west of it; the other 45 use their label points.
struct WestDistancePoint {
    int state;
    Point point;
};
// The table keeps its columns.
// clang-format off
constexpr WestDistancePoint west_distance_points[] = {
    {california, {22, 72}},
    {oregon, {37, 37}},
    {washington, {42, 20}},
    {alaska, {-70, -50}},
    {hawaii, {-100, 90}},
};
// clang-format on

template <typename T, typename Pick>
constexpr std::array<T, state_count> column(Pick pick) {
    std::array<T, state_count> out{};
    for (int s = 0; s < state_count; ++s) out[s] = pick(state_table[s]);
    return out;
}

constexpr std::array<Point, state_count> make_distance_points() {
    std::array<Point, state_count> out{};
    for (int s = 0; s < state_count; ++s) {
        out[s] = state_table[s].label;
        for (const WestDistancePoint& west : west_distance_points)
            if (west.state == s) out[s] = west.point;
    }
    return out;
}

}  // namespace

constexpr std::array<const char*, state_count> state_names =
    column<const char*>([](const StateRow& row) { return row.state; });
constexpr std::array<const char*, state_count> capital_names =
    column<const char*>([](const StateRow& row) { return row.capital; });
constexpr std::array<uint8_t, state_count> state_zones =
    column<uint8_t>([](const StateRow& row) { return uint8_t(row.zone); });
constexpr std::array<uint8_t, state_count> state_group =
    column<uint8_t>([](const StateRow& row) { return uint8_t(row.group | (row.sample ? sample_flag : 0)); });
constexpr std::array<uint8_t, state_count> on_west_map =
    column<uint8_t>([](const StateRow& row) { return uint8_t(row.home_map == west_map); });
constexpr std::array<Point, state_count> label_points = column<Point>([](const StateRow& row) { return row.label; });
constexpr std::array<Point, state_count> capital_points =
    column<Point>([](const StateRow& row) { return row.capital_point; });
constexpr std::array<PictureColours, state_count> picture_colours =
    column<PictureColours>([](const StateRow& row) { return row.colours; });
constexpr std::array<Point, state_count> distance_points = make_distance_points();
constexpr std::array<OtherSpelling, other_spelling_count> other_capital_spellings = {{
    {"St Paul", states::minnesota},
    {"Saint Paul", states::minnesota},
    {"Bismark", states::north_dakota},
    {"Sante Fe", states::new_mexico},
}};
