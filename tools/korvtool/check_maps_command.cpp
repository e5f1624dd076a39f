// SPDX-License-Identifier: GPL-2.0-or-later
// "korvtool check-maps": the checks a map picture must pass for the game, on
// the files named. The map generator calls it to steer its corrections (with
// --json it reports the roads' stray pixels and each border point's reach).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/korvtool/korvtool.h"
#include "tools/korvtool/map_checks.h"
#include "tools/korvtool/picture_convert.h"

namespace {

using map_checks::MapPicture;

const char usage_text[] = "check-maps [--json] [--compass FILE] MAP...   (MAP named krv48 or west.map)";

void print_point(Point p) { std::printf("[%d, %d]", p.x, p.y); }

// The names and problems hold letters, digits, spaces and punctuation
// without quotes or backslashes, so they go into JSON as they are.
void print_strings(const std::vector<std::string>& texts) {
    std::printf("[");
    for (size_t i = 0; i < texts.size(); ++i) std::printf("%s\"%s\"", i ? ", " : "", texts[i].c_str());
    std::printf("]");
}

void print_json(const std::string& file, const MapPicture& map, const map_checks::Problems& problems, bool last) {
    std::printf("  {\"file\": \"%s\", \"map\": %d,\n   \"problems\": ", file.c_str(), map.number);
    print_strings(problems);
    std::printf(",\n   \"areas\": [");
    for (int s = 0; s < state_count; ++s) {
        int area = map_checks::area_of(map, s);
        std::printf("%s%d", s ? ", " : "", area ? map.area_size[area] : 0);
    }
    std::printf("],\n   \"log_area_correlation\": %.6f,\n   \"crossings\": [", map_checks::log_area_correlation(map));
    bool first = true;
    for (const map_checks::RoadCrossing& c : map_checks::road_crossings(map)) {
        std::printf("%s\n    {\"a\": %d, \"b\": %d, \"capital_mode\": %d, \"known\": %d, \"crossed\": [",
                    first ? "" : ",", c.a, c.b, c.capital_mode, c.known);
        for (size_t i = 0; i < c.crossed.size(); ++i) std::printf("%s%d", i ? ", " : "", c.crossed[i]);
        std::printf("], \"pixels\": [");
        for (size_t i = 0; i < c.pixels.size(); ++i) {
            if (i) std::printf(", ");
            print_point(c.pixels[i]);
        }
        std::printf("]}");
        first = false;
    }
    std::printf("],\n   \"border_reaches\": [");
    first = true;
    for (const map_checks::BorderReach& r : map_checks::border_reaches(map)) {
        std::printf("%s\n    {\"a\": %d, \"b\": %d, \"point\": [%d, %d], \"to_a\": %.3f, \"to_b\": %.3f}",
                    first ? "" : ",", r.a, r.b, r.point.x, r.point.y, r.to_a, r.to_b);
        first = false;
    }
    std::printf("]}%s\n", last ? "" : ",");
}

void print_text(const std::string& file, const MapPicture& map, const map_checks::Problems& problems) {
    for (const std::string& p : problems) std::printf("%s: %s\n", file.c_str(), p.c_str());
    double worst = 0;
    for (const map_checks::BorderReach& r : map_checks::border_reaches(map)) worst = std::max({worst, r.to_a, r.to_b});
    std::printf("%s: %s; land border points at most %.1f px from each of their states", file.c_str(),
                problems.empty() ? "ok" : "FAILED", worst);
    if (map.number == main_map) std::printf("; log-area correlation %.4f", map_checks::log_area_correlation(map));
    std::printf("\n");
}

int check_maps_command(const std::vector<std::string>& args) {
    bool json = false;
    std::string compass_path;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json")
            json = true;
        else if (args[i] == "--compass" && i + 1 < args.size())
            compass_path = args[++i];
        else if (args[i].rfind("--", 0) == 0)
            files.clear(), i = args.size();
        else
            files.push_back(args[i]);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: korvtool %s\n", usage_text);
        return 2;
    }
    std::string error;
    std::vector<uint8_t> compass;
    if (!compass_path.empty() && !korvtool::read_whole_file(compass_path, &compass, &error)) {
        std::fprintf(stderr, "korvtool: %s\n", error.c_str());
        return 1;
    }
    std::vector<MapPicture> maps(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        int number = map_checks::map_number_of_file(files[i]);
        std::vector<uint8_t> bytes;
        if (number < 0) error = "the file name says neither krv48 nor west.map";
        if (number < 0 || !korvtool::read_whole_file(files[i], &bytes, &error) ||
            !map_checks::read_map(bytes, number, &maps[i], &error)) {
            std::fprintf(stderr, "korvtool: %s: %s\n", files[i].c_str(), error.c_str());
            return 1;
        }
    }
    bool ok = true;
    if (json) std::printf("{\"maps\": [\n");
    for (size_t i = 0; i < files.size(); ++i) {
        map_checks::Problems problems = map_checks::all_problems(maps[i], compass_path.empty() ? nullptr : &compass);
        ok &= problems.empty();
        if (json)
            print_json(files[i], maps[i], problems, i + 1 == files.size());
        else
            print_text(files[i], maps[i], problems);
    }
    if (json) std::printf("]}\n");
    return ok ? 0 : 1;
}

}  // namespace

KORVTOOL_COMMAND("check-maps", usage_text, check_maps_command);
