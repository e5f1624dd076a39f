// SPDX-License-Identifier: GPL-2.0-or-later
// "korvtool tables --json": the geography tables as JSON, so that tools written
// in other languages (the map and picture generators) read the game's own
// points instead of keeping copies of them.
#include <cstdio>
#include <string>
#include <vector>

#include "states/geography_tables.h"
#include "tools/korvtool/korvtool.h"

namespace {

// The names hold only letters and spaces, so no JSON escaping is needed; the
// check keeps it that way if a table ever changes.
bool plain_text(const char* text) {
    for (const char* c = text; *c != '\0'; ++c)
        if (*c == '"' || *c == '\\' || static_cast<unsigned char>(*c) < 0x20) return false;
    return true;
}

void print_point(Point p) { std::printf("[%d, %d]", p.x, p.y); }

int tables_command(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0] != "--json") {
        std::fprintf(stderr, "usage: korvtool tables --json\n");
        return 2;
    }
    for (int s = 0; s < state_count; ++s)
        if (!plain_text(state_names[s]) || !plain_text(capital_names[s])) {
            std::fprintf(stderr, "korvtool: state %d has a name that needs escaping\n", s);
            return 1;
        }

    std::printf("{\n \"waypoint\": {\"border_end\": ");
    print_point(waypoint_border_end);
    std::printf(", \"capital_end\": ");
    print_point(waypoint_capital_end);
    std::printf(", \"via\": ");
    print_point(waypoint);
    std::printf("},\n \"states\": [\n");
    for (int s = 0; s < state_count; ++s) {
        std::printf("  {\"number\": %d, \"name\": \"%s\", \"capital\": \"%s\", \"zone\": %d, \"on_west_map\": %d,\n", s,
                    state_names[s], capital_names[s], state_zones[s], on_west_map[s]);
        std::printf("   \"label\": ");
        print_point(label_points[s]);
        std::printf(", \"capital_point\": ");
        print_point(capital_points[s]);
        std::printf(", \"distance_point\": ");
        print_point(distance_points[s]);
        std::printf(", \"other_map_point\": ");
        print_point(other_map_points[s]);
        std::printf(",\n   \"picture_colours\": [%d, %d],\n   \"compass\": [%d, %d, %d, %d],\n   \"neighbours\": [",
                    picture_colours[s].background, picture_colours[s].palette, compass_neighbours[s][0],
                    compass_neighbours[s][1], compass_neighbours[s][2], compass_neighbours[s][3]);
        bool first = true;
        for (int j = 0; j < neighbour_slot_count && neighbours[s][j] != 0; ++j) {
            std::printf("%s{\"state\": %d, \"border\": ", first ? "" : ", ", neighbours[s][j] - 1);
            print_point(border_points[s][j]);
            std::printf("}");
            first = false;
        }
        std::printf("]}%s\n", s + 1 < state_count ? "," : "");
    }
    std::printf(" ]\n}\n");
    return 0;
}

}  // namespace

KORVTOOL_COMMAND("tables", "tables --json            the geography tables as JSON (for the data generators)",
                 tables_command);
