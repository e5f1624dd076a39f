// The bundled map pictures against the game's own tables: what the painting,
// the roads and the compass rely on (each state one 4-connected colour-1 area
// holding its seed, the capitals and border points where they belong, roads
// that stay in their two states) and that the shapes stay true to the real
// ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "states/geography_tables.h"

namespace {

constexpr int map_width = 320;
constexpr int map_height = 200;
constexpr int near_edge = 12;     // a seed this close to the screen edge may have a clipped area
constexpr int border_reach = 3;   // a land border point lies this close to its border
constexpr int port_reach = 2;     // a port lies this close to its state's land and to open sea
constexpr int alaska = states::alaska;
constexpr int hawaii = states::hawaii;

std::vector<uint8_t> read_master_file(const std::string& name) {
    std::ifstream file(std::string(KORV_SOURCE_DIR) + "/data/master/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A map picture with its 4-connected colour-1 areas numbered (0 = not land).
struct MapPicture {
    int number = 0;
    std::vector<uint8_t> colour = std::vector<uint8_t>(map_width * map_height);
    std::vector<int> area = std::vector<int>(map_width * map_height);
    std::vector<int> area_size{0};

    static bool on_screen(Point p) { return p.x >= 0 && p.x < map_width && p.y >= 0 && p.y < map_height; }
    int colour_at(int x, int y) const { return colour[y * map_width + x]; }
    int area_at(Point p) const { return on_screen(p) ? area[p.y * map_width + p.x] : 0; }

    void number_areas() {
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
                    if (!on_screen({int16_t(n[0]), int16_t(n[1])})) continue;
                    int i = n[1] * map_width + n[0];
                    if (colour[i] == 1 && area[i] == 0) {
                        area[i] = id;
                        stack.push_back(i);
                    }
                }
            }
        }
    }
};

MapPicture load_map(int number) {
    MapPicture map;
    map.number = number;
    std::vector<uint8_t> bytes = read_master_file(number == main_map ? "krv48" : "west.map");
    EXPECT_EQ(bytes.size(), 16006u);
    bytes.resize(16006);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, map_width);
    EXPECT_EQ(bytes[2] | bytes[3] << 8, map_height);
    for (int y = 0; y < map_height; ++y)
        for (int x = 0; x < map_width; ++x)
            map.colour[y * map_width + x] = (bytes[6 + y * 80 + x / 4] >> (6 - 2 * (x % 4))) & 3;
    map.number_areas();
    return map;
}

// Where a state stands on a map: its label point (or capital point) at home,
// its other-map point elsewhere; x <= 0 means it is not drawn there.
Point point_on(int map, int s, bool capital_mode) {
    if (on_west_map[s] == map) return capital_mode ? capital_points[s] : label_points[s];
    return other_map_points[s];
}

bool drawn_on(int map, int s) { return point_on(map, s, false).x > 0; }

int slot_of(int from, int to) {
    for (int j = 0; j < neighbour_slot_count; ++j)
        if (neighbours[from][j] == to + 1) return j;
    return neighbour_slot_count;
}

bool is_boat(int a, int b) { return a >= alaska || b >= alaska; }

// Whether any pixel of the mask lies within reach columns and rows of p.
template <typename Test>
bool near(Point p, int reach, Test test) {
    for (int y = p.y - reach; y <= p.y + reach; ++y)
        for (int x = p.x - reach; x <= p.x + reach; ++x)
            if (x >= 0 && x < map_width && y >= 0 && y < map_height && test(x, y)) return true;
    return false;
}

using Problems = std::vector<std::string>;

std::string name(int s) { return state_names[s]; }
std::string text(Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

Problems seed_problems(const MapPicture& map) {
    Problems problems;
    std::vector<int> owner(map.area_size.size(), -1);
    for (int s = 0; s < state_count; ++s) {
        if (!drawn_on(map.number, s) || !MapPicture::on_screen(point_on(map.number, s, false))) continue;
        Point seed = point_on(map.number, s, false);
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
        if (on_west_map[t] == map.number) points = {label_points[t], capital_points[t]};
        else if (drawn_on(map.number, t)) points = {other_map_points[t]};
        for (Point p : points) {
            int area = map.area_at(p);
            if (area != 0 && owner[area] >= 0 && owner[area] != t)
                problems.push_back("point " + text(p) + " of " + name(t) + " lies in " + name(owner[area]));
        }
    }
    // Every piece of land is some state's area, so no fill leaves land unpainted.
    for (size_t area = 1; area < owner.size(); ++area)
        if (owner[area] < 0) problems.push_back("an area of " + std::to_string(map.area_size[area]) + " pixels has no seed");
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

Problems border_problems(const MapPicture& map) {
    Problems problems;
    auto land = [&](int x, int y) { return map.colour_at(x, y) == 1; };
    // Open sea: colour 0 with no land beside it (not a border line).
    auto open_sea = [&](int x, int y) {
        if (map.colour_at(x, y) != 0) return false;
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : next)
            if (n[0] >= 0 && n[0] < map_width && n[1] >= 0 && n[1] < map_height && land(n[0], n[1])) return false;
        return true;
    };
    for (int a = 0; a < state_count; ++a) {
        if (on_west_map[a] != map.number) continue;
        int area_a = map.area_at(label_points[a]);
        for (int j = 0; j < neighbour_slot_count && neighbours[a][j] != 0; ++j) {
            int b = neighbours[a][j] - 1;
            Point p = border_points[a][j];
            if (is_boat(a, b)) {
                bool coast = near(p, port_reach, [&](int x, int y) { return map.area_at({int16_t(x), int16_t(y)}) == area_a; }) &&
                             near(p, port_reach, open_sea);
                if (!coast) problems.push_back("port of " + name(a) + " towards " + name(b) + " " + text(p) + " is not on the coast");
                continue;
            }
            int area_b = map.area_at(point_on(map.number, b, false));
            if (area_a == 0 || area_b == 0) continue;  // reported by the seed check
            // The border of a and b: pixels where both come within one pixel.
            auto on_border = [&](int x, int y) {
                Point q{int16_t(x), int16_t(y)};
                auto is = [&](int area) { return near(q, 1, [&](int u, int v) { return map.area_at({int16_t(u), int16_t(v)}) == area; }); };
                return is(area_a) && is(area_b);
            };
            if (!near(p, border_reach, on_border))
                problems.push_back("border point of " + name(a) + " towards " + name(b) + " " + text(p) + " is off their border");
        }
    }
    return problems;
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
                        if (is_boat(a, b)) roads.push_back({a, b, capital_mode, {pa, b1, b2, pb}});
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
                    if (b == alaska) roads.push_back({a, b, capital_mode, {pa, {2, 2}}});
                    else if (b == hawaii) roads.push_back({a, b, capital_mode, {pa, {2, 90}}});
                    else if (pb.x > 0 && a < b)
                        roads.push_back({a, b, capital_mode, {pa, {int16_t((pa.x + pb.x) / 2), int16_t((pa.y + pb.y) / 2)}, pb}});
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

Problems road_problems(const MapPicture& map) {
    Problems problems;
    std::vector<int> owner(map.area_size.size(), -1);
    for (int s = 0; s < state_count; ++s)
        if (drawn_on(map.number, s)) owner[map.area_at(point_on(map.number, s, false))] = s;
    owner[0] = -1;
    for (const Road& road : roads_on(map.number)) {
        int own_a = map.area_at(point_on(map.number, road.a, false));
        int own_b = drawn_on(map.number, road.b) ? map.area_at(point_on(map.number, road.b, false)) : 0;
        std::set<int> crossed;
        for (size_t i = 0; i + 1 < road.points.size(); ++i) {
            Point from = road.points[i], to = road.points[i + 1];
            std::vector<std::pair<Point, Point>> legs{{from, to}};
            if ((from == waypoint_border_end && to == waypoint_capital_end) ||
                (from == waypoint_capital_end && to == waypoint_border_end))
                legs = {{from, waypoint}, {waypoint, to}};
            for (auto [start, end] : legs)
                for (Point p : trace(start, end)) {
                    int area = map.area_at(p);
                    if (area != 0 && area != own_a && area != own_b) crossed.insert(owner[area]);
                }
        }
        if (!crossed.empty() && !known(map.number, road.a, road.b, crossed)) {
            std::string names;
            for (int c : crossed) names += (names.empty() ? "" : ", ") + (c >= 0 ? name(c) : "unnamed land");
            problems.push_back(name(road.a) + " to " + name(road.b) + (road.capital_mode ? " (capitals)" : "") +
                               " crosses " + names);
        }
    }
    return problems;
}

class MapFiles : public testing::TestWithParam<int> {
protected:
    static MapPicture& map_for(int number) {
        static MapPicture maps[2] = {load_map(main_map), load_map(west_map)};
        return maps[number];
    }
    const MapPicture& map() const { return map_for(GetParam()); }
};

TEST_P(MapFiles, EachSeedHasAnAreaOfItsOwn) {
    EXPECT_EQ(seed_problems(map()), Problems{});
}

TEST_P(MapFiles, CapitalsLieInTheirStates) {
    EXPECT_EQ(capital_problems(map()), Problems{});
}

TEST_P(MapFiles, BorderPointsLieOnTheirBordersAndPortsOnTheCoast) {
    EXPECT_EQ(border_problems(map()), Problems{});
}

TEST_P(MapFiles, RoadsRunOnlyThroughTheirTwoStates) {
    EXPECT_EQ(road_problems(map()), Problems{});
}

TEST_P(MapFiles, TheCompassCoversNoLandAtItsPlaces) {
    std::vector<uint8_t> compass = read_master_file("nsew.pic");
    ASSERT_GE(compass.size(), 6u);
    ASSERT_LE(compass.size(), 854u);
    int width = compass[0] | compass[1] << 8, height = compass[2] | compass[3] << 8;
    ASSERT_EQ(compass.size(), size_t(6 + width / 4 * height));
    std::vector<Point> places = GetParam() == main_map ? std::vector<Point>{{0, 140}, {60, 130}} : std::vector<Point>{{40, 110}};
    for (Point place : places)
        for (int y = place.y; y < std::min(place.y + height, map_height); ++y)
            for (int x = place.x / 4 * 4; x < std::min(place.x / 4 * 4 + width / 4 * 4, map_width); ++x)
                EXPECT_NE(map().colour_at(x, y), 1) << "compass at " << text(place) << " covers land at " << x << ", " << y;
}

std::string map_name(const testing::TestParamInfo<int>& param) { return param.param == main_map ? "Main" : "West"; }

INSTANTIATE_TEST_SUITE_P(BothMaps, MapFiles, testing::Values(main_map, west_map), map_name);

// Land areas of the states in square miles (US Census Bureau, 2010).
constexpr double land_square_miles[48] = {
    50645, 113594, 52035, 155779, 103642, 4842, 1949, 53625, 57513, 82643,  // Alabama .. Idaho
    55519, 35826, 55857, 81759, 39486, 43204, 30843, 9707, 7800, 56539,     // Illinois .. Michigan
    46923, 68742, 79627, 145546, 76824, 109781, 8953, 7354, 121298, 47126,  // Mississippi .. New York
    48618, 69001, 40861, 68595, 95988, 44743, 1034, 30061, 75811, 41235,    // North Carolina .. Tennessee
    261232, 82170, 9217, 39490, 66456, 24038, 54158, 97093,                  // Texas .. Wyoming
};

TEST(MainMap, StateAreasFollowTheRealOnes) {
    MapPicture map = load_map(main_map);
    std::vector<double> pixels, real;
    for (int s = 0; s < 48; ++s) {
        int area = map.area_at(point_on(main_map, s, false));
        ASSERT_NE(area, 0) << name(s);
        pixels.push_back(std::log(map.area_size[area]));
        real.push_back(std::log(land_square_miles[s]));
    }
    auto mean = [](const std::vector<double>& v) { double t = 0; for (double x : v) t += x; return t / v.size(); };
    double mp = mean(pixels), mr = mean(real), sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        sxy += (pixels[i] - mp) * (real[i] - mr);
        sxx += (pixels[i] - mp) * (pixels[i] - mp);
        syy += (real[i] - mr) * (real[i] - mr);
    }
    double correlation = sxy / std::sqrt(sxx * syy);
    RecordProperty("log_area_correlation", std::to_string(correlation));
    EXPECT_GE(correlation, 0.98);
}

// The checks themselves catch a damaged map: a land bridge that lets Kansas's
// fill run into Nebraska, and Kansas's capital point turned into sea.
TEST(MainMap, ChecksCatchADamagedMap) {
    MapPicture map = load_map(main_map);
    Point topeka = capital_points[states::kansas], kansas = label_points[states::kansas];
    Point lincoln = capital_points[states::nebraska];
    for (int y = lincoln.y; y <= topeka.y; ++y) map.colour[y * map_width + kansas.x] = 1;
    map.colour[topeka.y * map_width + topeka.x] = 0;
    map.number_areas();
    Problems seeds = seed_problems(map);
    EXPECT_NE(std::find(seeds.begin(), seeds.end(), "Nebraska and Kansas share one area"), seeds.end());
    Problems capitals = capital_problems(map);
    EXPECT_NE(std::find(capitals.begin(), capitals.end(), "capital point of Kansas (160, 80) is not in its state"),
              capitals.end());
}

}  // namespace
