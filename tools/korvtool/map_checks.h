// SPDX-License-Identifier: GPL-2.0-or-later
// What the game relies on in its two map pictures, checked against its own
// tables: each state one 4-connected colour-1 area holding its seed, the
// capitals and border points where they belong, roads that stay in their two
// states, the compass on sea, the text rows free, and state areas true to the
// real ones. The map test and the map generator ("korvtool check-maps") both
// use these checks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "states/geography_tables.h"

namespace map_checks {

inline constexpr int map_width = 320;
inline constexpr int map_height = 200;
inline constexpr int near_edge = 12;          // a seed this close to the screen edge may have a clipped area
inline constexpr int border_reach = 3;        // a land border point lies this close to each of its two states
inline constexpr int port_reach = 2;          // a port lies this close to its state's land and to open sea
inline constexpr int top_text_rows = 1;       // the rows the game writes across the top of a map
inline constexpr int first_message_row = 23;  // the message rows at the bottom (23 and 24)
inline constexpr double least_log_area_correlation = 0.98;

using Problems = std::vector<std::string>;

// A map picture with its 4-connected colour-1 areas numbered (0 = not land).
struct MapPicture {
    int number = main_map;
    std::vector<uint8_t> colour = std::vector<uint8_t>(map_width * map_height);
    std::vector<int> area = std::vector<int>(map_width * map_height);
    std::vector<int> area_size{0};

    static bool on_screen(int x, int y) { return x >= 0 && x < map_width && y >= 0 && y < map_height; }
    int colour_at(int x, int y) const { return colour[y * map_width + x]; }
    int area_at(Point p) const { return on_screen(p.x, p.y) ? area[p.y * map_width + p.x] : 0; }
    void set_colour(int x, int y, int c) { colour[y * map_width + x] = static_cast<uint8_t>(c); }

    // Numbers the areas again after the colours changed.
    void number_areas();
};

// The map from the bytes of a plain 320 x 200 picture file; false (with the
// reason) when the bytes are not one.
bool read_map(const std::vector<uint8_t>& file, int number, MapPicture* map, std::string* error);

// Where a state stands on a map: its label point (or capital point) at home,
// its other-map point elsewhere; x <= 0 means it is not drawn there.
Point point_on(int map, int s, bool capital_mode);
bool drawn_on(int map, int s);

// The area of a state on the map (0 when it is not drawn there or its seed is not land).
int area_of(const MapPicture& map, int s);

// A road of the game that runs through a state other than its two.
struct RoadCrossing {
    int a = 0, b = 0;
    bool capital_mode = false;
    std::vector<int> crossed;   // the states crossed (-1 for land of no state)
    std::vector<Point> pixels;  // the road's pixels in them
    bool known = false;         // one the game's own points make unavoidable
};

// How far a land border point lies from the nearest pixel of each of its two states.
struct BorderReach {
    int a = 0, b = 0;
    Point point{0, 0};
    double to_a = 0, to_b = 0;
};

Problems seed_problems(const MapPicture& map);
Problems capital_problems(const MapPicture& map);
Problems border_problems(const MapPicture& map);
std::vector<BorderReach> border_reaches(const MapPicture& map);
std::vector<RoadCrossing> road_crossings(const MapPicture& map);
Problems road_problems(const MapPicture& map);
Problems text_row_problems(const MapPicture& map);
// compass: the bytes of the compass image file ("nsew.pic").
Problems compass_problems(const MapPicture& map, const std::vector<uint8_t>& compass);

// The correlation of the logarithms of the 48 contiguous states' pixel areas on
// the main map with their real land areas; 0 when a state has no area.
double log_area_correlation(const MapPicture& map);
Problems area_problems(const MapPicture& map);

// Every check; the compass is checked when its bytes are given.
Problems all_problems(const MapPicture& map, const std::vector<uint8_t>* compass);

// The map a file name stands for ("krv48" the main map, "west.map" the west
// map, whatever directory they are in); -1 for another name.
int map_number_of_file(const std::string& path);

}  // namespace map_checks
