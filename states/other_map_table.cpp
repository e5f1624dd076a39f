// SPDX-License-Identifier: GPL-2.0-or-later
// Where a state stands on the map that is not its home map. The five west-map
// states appear on the main map (Alaska and Hawaii off its left edge, so that
// only the roads towards them show); twenty main-map states appear near the
// east edge of the west map. Every other state is not drawn on its other map.
#include "states/geography_tables.h"

using namespace states;

namespace {

struct OtherMapPoint {
    int state;
    Point point;
};

// The table keeps its columns.
// clang-format off
constexpr OtherMapPoint other_map_table[] = {
    {arizona, {278, 116}},      {nebraska, {300, 99}},
    {arkansas, {317, 113}},     {nevada, {270, 106}},
    {california, {22, 72}},     {new_mexico, {285, 115}},
    {colorado, {290, 106}},     {north_dakota, {300, 86}},
    {idaho, {273, 92}},         {oklahoma, {301, 112}},
    {iowa, {313, 99}},          {oregon, {37, 37}},
    {kansas, {305, 106}},       {south_dakota, {300, 92}},
    {louisiana, {317, 119}},    {texas, {298, 119}},
    {missouri, {317, 106}},     {utah, {280, 104}},
    {minnesota, {310, 89}},     {washington, {42, 20}},
    {montana, {284, 87}},       {wisconsin, {317, 89}},
    {wyoming, {289, 97}},       {alaska, {-70, -50}},
    {hawaii, {-100, 90}},
    // all others: (0, 0)
};
// clang-format on

constexpr std::array<Point, state_count> make_other_map_points() {
    std::array<Point, state_count> out{};
    for (const OtherMapPoint& entry : other_map_table) out[entry.state] = entry.point;
    return out;
}

}  // namespace

constexpr std::array<Point, state_count> other_map_points = make_other_map_points();
