// SPDX-License-Identifier: GPL-2.0-or-later
// "korvtool state NAME" and "korvtool distance A B": look up the geography
// tables the way an author needs them when writing questions or checking maps.
#include <cstdio>
#include <string>
#include <vector>

#include "states/geography.h"
#include "tools/korvtool/korvtool.h"

namespace {

// The game's exact lookup: same length, letters compared without regard to
// case (only a-z fold to A-Z), everything else must be equal.
bool same_name(const std::string& typed, const char* name) {
    auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; };
    size_t i = 0;
    for (; name[i] != '\0'; ++i)
        if (i >= typed.size() || fold(typed[i]) != fold(name[i])) return false;
    return i == typed.size();
}

int find_state(const std::string& typed) {
    for (int s = 0; s < state_count; ++s)
        if (same_name(typed, state_names[s])) return s;
    std::fprintf(stderr, "korvtool: no state named '%s'\n", typed.c_str());
    return -1;
}

std::string join(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

const char* neighbour_name(int one_based) { return one_based == 0 ? "-" : state_names[one_based - 1]; }

void print_point(const char* label, Point p) { std::printf("%-17s(%d, %d)\n", label, p.x, p.y); }

int state_command(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fprintf(stderr, "usage: korvtool state NAME\n");
        return 2;
    }
    int s = find_state(join(args));
    if (s < 0) return 1;

    int zone = state_zone(s);
    std::printf("%-17s%d (stored one-based as %d)\n", "Number:", s, s + 1);
    std::printf("%-17s%s\n", "State:", state_names[s]);
    std::printf("%-17s%s\n", "Capital:", capital_names[s]);
    std::printf("%-17s%d %s (%sST)\n", "Zone:", zone, zone_names[zone], zone_letters[zone]);
    std::printf("%-17s%d\n", "Group:", state_group[s] & group_mask);
    std::printf("%-17s%s\n", "Sample:", (state_group[s] & sample_flag) ? "yes" : "no");
    std::printf("%-17s%s\n", "Home map:", on_west_map[s] ? "west" : "main");
    print_point("Label point:", label_points[s]);
    print_point("Capital point:", capital_points[s]);
    print_point("Distance point:", distance_points[s]);
    print_point("Other map:", other_map_points[s]);
    std::printf("%-17sbackground %d, palette %d\n", "Picture colours:", picture_colours[s].background,
                picture_colours[s].palette);
    std::printf("Neighbours:\n");
    for (int j = 0; j < neighbour_slot_count && neighbours[s][j] != 0; ++j) {
        int n = neighbours[s][j] - 1;
        std::printf("  %d  %-15s(%d, %d)%s\n", j, state_names[n], border_points[s][j].x, border_points[s][j].y,
                    is_boat_line(s, n) ? "  boat" : "");
    }
    const std::array<uint8_t, 4>& compass = compass_neighbours[s];
    std::printf("Compass:         north %s, south %s, east %s, west %s\n", neighbour_name(compass[compass_north]),
                neighbour_name(compass[compass_south]), neighbour_name(compass[compass_east]),
                neighbour_name(compass[compass_west]));
    return 0;
}

int distance_command(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: korvtool distance STATE STATE (quote names of two words)\n");
        return 2;
    }
    int a = find_state(args[0]);
    if (a < 0) return 1;
    int b = find_state(args[1]);
    if (b < 0) return 1;
    std::printf("%d\n", distance(a, b));
    return 0;
}

}  // namespace

KORVTOOL_COMMAND("state", "state NAME               a state's row of the geography tables", state_command);
KORVTOOL_COMMAND("distance", "distance STATE STATE     the distance in pixels between two states", distance_command);
