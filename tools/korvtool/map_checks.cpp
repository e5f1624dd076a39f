// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/korvtool/map_checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

namespace map_checks {
namespace {

constexpr int alaska = states::alaska;
constexpr int hawaii = states::hawaii;
constexpr int file_size = 6 + map_width / 4 * map_height;

std::string name(int s) { return s >= 0 ? state_names[s] : "unnamed land"; }
std::string text(Point p) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "(%d, %d)", p.x, p.y);
    return buffer;
}
std::string decimal(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

int slot_of(int from, int to) {
    for (int j = 0; j < neighbour_slot_count; ++j)
        if (neighbours[from][j] == to + 1) return j;
    return neighbour_slot_count;
}

bool is_boat(int a, int b) { return a >= alaska || b >= alaska; }

// Whether any pixel passing the test lies within reach columns and rows of p.
template <typename Test>
bool near(Point p, int reach, Test test) {
    for (int y = p.y - reach; y <= p.y + reach; ++y)
        for (int x = p.x - reach; x <= p.x + reach; ++x)
            if (MapPicture::on_screen(x, y) && test(x, y)) return true;
    return false;
}

// The distance from p to the nearest pixel of the area, looked for within
// `search` pixels; search + 1 when there is none that near.
double distance_to_area(const MapPicture& map, Point p, int area, int search) {
    double best = search + 1;
    for (int y = p.y - search; y <= p.y + search; ++y)
        for (int x = p.x - search; x <= p.x + search; ++x)
            if (MapPicture::on_screen(x, y) && map.area[y * map_width + x] == area)
                best = std::min(best, std::hypot(double(x - p.x), double(y - p.y)));
    return best;
}

// The state each area belongs to (-1 for none), by the seeds on the map.
std::vector<int> area_owners(const MapPicture& map) {
    std::vector<int> owner(map.area_size.size(), -1);
    for (int s = 0; s < state_count; ++s)
        if (drawn_on(map.number, s) && area_of(map, s) != 0) owner[area_of(map, s)] = s;
    owner[0] = -1;
    return owner;
}

// The pixels the game's drive plots from one point to another.
std::vector<Point> trace(Point from, Point to) {
    int dx = to.x - from.x, dy = to.y - from.y;
    int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    int major = std::max(std::abs(dx), std::abs(dy)), minor = std::min(std::abs(dx), std::abs(dy));
    bool x_major = std::abs(dx) >= std::abs(dy);
    int err = major / 2, x = from.x, y = from.y;
    std::vector<Point> pixels;
    for (int i = 0; i < major; ++i) {
        err += minor;
        bool diagonal = err >= major;
        if (diagonal) err -= major;
        if (x_major) {
            x += sx;
            if (diagonal) y += sy;
        } else {
            y += sy;
            if (diagonal) x += sx;
        }
        pixels.push_back({int16_t(x), int16_t(y)});
    }
    return pixels;
}

struct Road {
    int a, b;
    bool capital_mode;
    std::vector<Point> points;  // driven in order, each leg bent through the waypoint where the game bends it
};

// Every road the game can draw on a map between two neighbours: the moves
// (point, border point, the other side's border point, the other point), the
// halves the route redraw puts on the other map, and the boat lines.
std::vector<Road> roads_on(int map) {
    std::vector<Road> roads;
    for (int a = 0; a < state_count; ++a)
        for (int j = 0; j < neighbour_slot_count && neighbours[a][j] != 0; ++j) {
            int b = neighbours[a][j] - 1;
            for (bool capital_mode : {false, true}) {
                Point pa = point_on(map, a, capital_mode), pb = point_on(map, b, capital_mode);
                Point b1 = border_points[a][j];
                if (on_west_map[a] == map) {
                    if (on_west_map[b] == map) {
                        Point b2 = border_points[b][slot_of(b, a)];
                        if (is_boat(a, b))
                            roads.push_back({a, b, capital_mode, {pa, b1, b2, pb}});
                        else {
                            roads.push_back({a, b, capital_mode, {pa, b1}});
                            roads.push_back({a, b, capital_mode, {b2, pb}});
                        }
                    } else if (pb.x > 0) {
                        roads.push_back({a, b, capital_mode, {pa, b1, pb}});
                    }
                } else if (pa.x > 0 && on_west_map[b] != map) {
                    // Neither at home here: the redraw runs to the map's edge for
                    // Alaska and Hawaii, else through the midpoint of the two points.
                    if (b == alaska)
                        roads.push_back({a, b, capital_mode, {pa, {2, 2}}});
                    else if (b == hawaii)
                        roads.push_back({a, b, capital_mode, {pa, {2, 90}}});
                    else if (pb.x > 0 && a < b)
                        roads.push_back(
                            {a, b, capital_mode, {pa, {int16_t((pa.x + pb.x) / 2), int16_t((pa.y + pb.y) / 2)}, pb}});
                }
            }
        }
    return roads;
}

struct KnownCrossing {
    int map;
    int a, b;
    std::set<int> crossed;
};

// Roads that the game's own points make unavoidable.
// - On the main map the boat lines of the west coast run to fixed points on the
//   left edge, (2, 2) for Alaska and (2, 90) for Hawaii, from the west-coast
//   states' points; the coastal states between lie in the way.
// - On the west map the route redraw joins the seeds of states drawn small in a
//   straight line: the four-corners pairs meet only in a point, which that line
//   misses; Missouri touches Nebraska and Oklahoma only along a pixel or two and
//   New Mexico touches Oklahoma only at the tip of its panhandle.
const KnownCrossing known_crossings[] = {
    {main_map, states::california, alaska, {states::oregon}},
    {main_map, states::oregon, hawaii, {states::california}},
    {main_map, states::washington, hawaii, {states::oregon, states::california}},
    {west_map, states::arizona, states::colorado, {states::new_mexico}},
    {west_map, states::new_mexico, states::utah, {states::colorado}},
    {west_map, states::missouri, states::nebraska, {states::kansas}},
    {west_map, states::missouri, states::oklahoma, {states::arkansas}},
    {west_map, states::new_mexico, states::oklahoma, {states::texas}},
};

bool known(int map, int a, int b, const std::set<int>& crossed) {
    for (const KnownCrossing& k : known_crossings)
        if (k.map == map && ((k.a == a && k.b == b) || (k.a == b && k.b == a)) &&
            std::includes(k.crossed.begin(), k.crossed.end(), crossed.begin(), crossed.end()))
            return true;
    return false;
}

// Land areas of the contiguous states in square miles (US Census Bureau, 2010).
constexpr double land_square_miles[48] = {
    50645,  113594, 52035, 155779, 103642, 4842,   1949,  53625, 57513,  82643,  // Alabama .. Idaho
    55519,  35826,  55857, 81759,  39486,  43204,  30843, 9707,  7800,   56539,  // Illinois .. Michigan
    46923,  68742,  79627, 145546, 76824,  109781, 8953,  7354,  121298, 47126,  // Mississippi .. New York
    48618,  69001,  40861, 68595,  95988,  44743,  1034,  30061, 75811,  41235,  // North Carolina .. Tennessee
    261232, 82170,  9217,  39490,  66456,  24038,  54158, 97093,                 // Texas .. Wyoming
};

}  // namespace

void MapPicture::number_areas() {
    std::fill(area.begin(), area.end(), 0);
    area_size = {0};
    std::vector<int> stack;
    for (int start = 0; start < map_width * map_height; ++start) {
        if (colour[start] != 1 || area[start] != 0) continue;
        int id = static_cast<int>(area_size.size());
        area_size.push_back(0);
        stack.assign(1, start);
        area[start] = id;
        while (!stack.empty()) {
            int at = stack.back();
            stack.pop_back();
            ++area_size[id];
            int x = at % map_width, y = at / map_width;
            const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& n : next) {
                if (!on_screen(n[0], n[1])) continue;
                int i = n[1] * map_width + n[0];
                if (colour[i] == 1 && area[i] == 0) {
                    area[i] = id;
                    stack.push_back(i);
                }
            }
        }
    }
}

bool read_map(const std::vector<uint8_t>& file, int number, MapPicture* map, std::string* error) {
    if (file.size() != size_t(file_size) || (file[0] | file[1] << 8) != map_width ||
        (file[2] | file[3] << 8) != map_height) {
        *error = "not a plain 320 x 200 picture of " + std::to_string(file_size) + " bytes";
        return false;
    }
    map->number = number;
    for (int y = 0; y < map_height; ++y)
        for (int x = 0; x < map_width; ++x) map->set_colour(x, y, (file[6 + y * 80 + x / 4] >> (6 - 2 * (x % 4))) & 3);
    map->number_areas();
    return true;
}

Point point_on(int map, int s, bool capital_mode) {
    if (on_west_map[s] == map) return capital_mode ? capital_points[s] : label_points[s];
    return other_map_points[s];
}

bool drawn_on(int map, int s) { return point_on(map, s, false).x > 0; }

int area_of(const MapPicture& map, int s) {
    return drawn_on(map.number, s) ? map.area_at(point_on(map.number, s, false)) : 0;
}

Problems seed_problems(const MapPicture& map) {
    Problems problems;
    std::vector<int> owner(map.area_size.size(), -1);
    for (int s = 0; s < state_count; ++s) {
        Point seed = point_on(map.number, s, false);
        if (!drawn_on(map.number, s) || !MapPicture::on_screen(seed.x, seed.y)) continue;
        int area = map.area_at(seed);
        if (area == 0) {
            problems.push_back("seed of " + name(s) + " " + text(seed) + " is not on land");
            continue;
        }
        if (owner[area] >= 0) problems.push_back(name(s) + " and " + name(owner[area]) + " share one area");
        owner[area] = s;
        bool touches = false;
        for (int x = 0; x < map_width; ++x)
            touches |= map.area_at({int16_t(x), 0}) == area || map.area_at({int16_t(x), map_height - 1}) == area;
        for (int y = 0; y < map_height; ++y)
            touches |= map.area_at({0, int16_t(y)}) == area || map.area_at({map_width - 1, int16_t(y)}) == area;
        int edge = std::min({int(seed.x), int(seed.y), map_width - 1 - seed.x, map_height - 1 - seed.y});
        if (touches && edge > near_edge) problems.push_back("area of " + name(s) + " touches the screen edge");
    }
    // No area holds another state's point.
    for (int t = 0; t < state_count; ++t) {
        std::vector<Point> points;
        if (on_west_map[t] == map.number)
            points = {label_points[t], capital_points[t]};
        else if (drawn_on(map.number, t))
            points = {other_map_points[t]};
        for (Point p : points) {
            int area = map.area_at(p);
            if (area != 0 && owner[area] >= 0 && owner[area] != t)
                problems.push_back("point " + text(p) + " of " + name(t) + " lies in " + name(owner[area]));
        }
    }
    // Every piece of land is some state's area, so no fill leaves land unpainted.
    for (size_t area = 1; area < owner.size(); ++area)
        if (owner[area] < 0)
            problems.push_back("an area of " + std::to_string(map.area_size[area]) + " pixels has no seed");
    return problems;
}

Problems capital_problems(const MapPicture& map) {
    Problems problems;
    for (int s = 0; s < state_count; ++s) {
        if (on_west_map[s] != map.number) continue;
        int area = map.area_at(label_points[s]);
        if (area == 0 || map.area_at(capital_points[s]) != area)
            problems.push_back("capital point of " + name(s) + " " + text(capital_points[s]) + " is not in its state");
    }
    return problems;
}

std::vector<BorderReach> border_reaches(const MapPicture& map) {
    std::vector<BorderReach> reaches;
    for (int a = 0; a < state_count; ++a) {
        if (on_west_map[a] != map.number) continue;
        int area_a = area_of(map, a);
        for (int j = 0; j < neighbour_slot_count && neighbours[a][j] != 0; ++j) {
            int b = neighbours[a][j] - 1;
            int area_b = area_of(map, b);
            if (is_boat(a, b) || area_a == 0 || area_b == 0) continue;
            Point p = border_points[a][j];
            constexpr int search = 20;
            reaches.push_back(
                {a, b, p, distance_to_area(map, p, area_a, search), distance_to_area(map, p, area_b, search)});
        }
    }
    return reaches;
}

Problems border_problems(const MapPicture& map) {
    Problems problems;
    auto land = [&](int x, int y) { return map.colour_at(x, y) == 1; };
    // Open sea: colour 0 with no land beside it (not a border line).
    auto open_sea = [&](int x, int y) {
        if (map.colour_at(x, y) != 0) return false;
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : next)
            if (MapPicture::on_screen(n[0], n[1]) && land(n[0], n[1])) return false;
        return true;
    };
    for (int a = 0; a < state_count; ++a) {
        if (on_west_map[a] != map.number) continue;
        int area_a = area_of(map, a);
        for (int j = 0; j < neighbour_slot_count && neighbours[a][j] != 0; ++j) {
            int b = neighbours[a][j] - 1;
            Point p = border_points[a][j];
            if (is_boat(a, b)) {
                bool coast = near(p, port_reach,
                                  [&](int x, int y) {
                                      return map.area_at({int16_t(x), int16_t(y)}) == area_a;
                                  }) &&
                             near(p, port_reach, open_sea);
                if (!coast)
                    problems.push_back("port of " + name(a) + " towards " + name(b) + " " + text(p) +
                                       " is not on the coast");
                continue;
            }
            int area_b = area_of(map, b);
            if (area_a == 0 || area_b == 0) continue;  // reported by the seed check
            // The border of a and b: pixels where both come within one pixel.
            auto on_border = [&](int x, int y) {
                Point q{int16_t(x), int16_t(y)};
                auto is = [&](int area) {
                    return near(q, 1, [&](int u, int v) { return map.area_at({int16_t(u), int16_t(v)}) == area; });
                };
                return is(area_a) && is(area_b);
            };
            if (!near(p, border_reach, on_border))
                problems.push_back("border point of " + name(a) + " towards " + name(b) + " " + text(p) +
                                   " is off their border");
        }
    }
    // The car drives from a border point into both states: the point lies near
    // a pixel of each state's own area, not only near the line between them.
    for (const BorderReach& r : border_reaches(map))
        for (auto [s, distance] : {std::pair{r.a, r.to_a}, std::pair{r.b, r.to_b}})
            if (distance > border_reach)
                problems.push_back("border point of " + name(r.a) + " towards " + name(r.b) + " " + text(r.point) +
                                   " is " + decimal(distance) + " px from " + name(s));
    return problems;
}

std::vector<RoadCrossing> road_crossings(const MapPicture& map) {
    std::vector<RoadCrossing> crossings;
    std::vector<int> owner = area_owners(map);
    for (const Road& road : roads_on(map.number)) {
        int own_a = area_of(map, road.a);
        int own_b = area_of(map, road.b);
        std::set<int> crossed;
        std::vector<Point> pixels;
        for (size_t i = 0; i + 1 < road.points.size(); ++i) {
            Point from = road.points[i], to = road.points[i + 1];
            std::vector<std::pair<Point, Point>> legs{{from, to}};
            if ((from == waypoint_border_end && to == waypoint_capital_end) ||
                (from == waypoint_capital_end && to == waypoint_border_end))
                legs = {{from, waypoint}, {waypoint, to}};
            for (auto [start, end] : legs)
                for (Point p : trace(start, end)) {
                    int area = map.area_at(p);
                    if (area != 0 && area != own_a && area != own_b) {
                        crossed.insert(owner[area]);
                        pixels.push_back(p);
                    }
                }
        }
        if (crossed.empty()) continue;
        RoadCrossing crossing{road.a,
                              road.b,
                              road.capital_mode,
                              {crossed.begin(), crossed.end()},
                              pixels,
                              known(map.number, road.a, road.b, crossed)};
        crossings.push_back(crossing);
    }
    return crossings;
}

Problems road_problems(const MapPicture& map) {
    Problems problems;
    for (const RoadCrossing& c : road_crossings(map)) {
        if (c.known) continue;
        std::string names;
        for (int s : c.crossed) names += (names.empty() ? "" : ", ") + name(s);
        problems.push_back(name(c.a) + " to " + name(c.b) + (c.capital_mode ? " (capitals)" : "") + " crosses " +
                           names);
    }
    return problems;
}

Problems text_row_problems(const MapPicture& map) {
    // The game writes names on text row 0 (erasing them in colour 0) and its
    // messages on rows 23 and 24: the map leaves those rows background.
    Problems problems;
    auto check_rows = [&](int first_y, int end_y, const std::string& rows) {
        int count = 0, first_x = 0, first_y_seen = 0;
        for (int y = first_y; y < end_y; ++y)
            for (int x = 0; x < map_width; ++x)
                if (map.colour_at(x, y) != 0 && count++ == 0) first_x = x, first_y_seen = y;
        if (count > 0)
            problems.push_back(std::to_string(count) + " map pixels in " + rows + ", the first at " +
                               text({int16_t(first_x), int16_t(first_y_seen)}));
    };
    check_rows(0, top_text_rows * 8, "text row 0");
    check_rows(first_message_row * 8, map_height, "the message rows");
    return problems;
}

Problems compass_problems(const MapPicture& map, const std::vector<uint8_t>& compass) {
    Problems problems;
    if (compass.size() < 6 || compass.size() > 854) return {"the compass image is not 6 to 854 bytes"};
    int width = compass[0] | compass[1] << 8, height = compass[2] | compass[3] << 8;
    if (compass.size() != size_t(6 + width / 4 * height)) return {"the compass image's size does not match its header"};
    std::vector<Point> places =
        map.number == main_map ? std::vector<Point>{{0, 140}, {60, 130}} : std::vector<Point>{{40, 110}};
    for (Point place : places) {
        int covered = 0;
        for (int y = place.y; y < std::min(place.y + height, map_height); ++y)
            for (int x = place.x / 4 * 4; x < std::min(place.x / 4 * 4 + width / 4 * 4, map_width); ++x)
                covered += map.colour_at(x, y) == 1;
        if (covered > 0)
            problems.push_back("the compass at " + text(place) + " covers " + std::to_string(covered) + " land pixels");
    }
    return problems;
}

double log_area_correlation(const MapPicture& map) {
    std::vector<double> pixels, real;
    for (int s = 0; s < 48; ++s) {
        int area = area_of(map, s);
        if (area == 0) return 0;
        pixels.push_back(std::log(map.area_size[area]));
        real.push_back(std::log(land_square_miles[s]));
    }
    auto mean = [](const std::vector<double>& v) {
        double t = 0;
        for (double x : v) t += x;
        return t / v.size();
    };
    double mp = mean(pixels), mr = mean(real), sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        sxy += (pixels[i] - mp) * (real[i] - mr);
        sxx += (pixels[i] - mp) * (pixels[i] - mp);
        syy += (real[i] - mr) * (real[i] - mr);
    }
    return sxy / std::sqrt(sxx * syy);
}

Problems area_problems(const MapPicture& map) {
    if (map.number != main_map) return {};
    double correlation = log_area_correlation(map);
    if (correlation >= least_log_area_correlation) return {};
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "the state areas correlate with the real ones at %.4f, below %.2f",
                  correlation, least_log_area_correlation);
    return {buffer};
}

Problems all_problems(const MapPicture& map, const std::vector<uint8_t>* compass) {
    Problems all;
    for (Problems part :
         {seed_problems(map), capital_problems(map), border_problems(map), road_problems(map), text_row_problems(map),
          area_problems(map), compass ? compass_problems(map, *compass) : Problems{}})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

int map_number_of_file(const std::string& path) {
    std::string base = path.substr(path.find_last_of('/') + 1);
    for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (base == "krv48") return main_map;
    if (base == "west.map") return west_map;
    return -1;
}

}  // namespace map_checks
