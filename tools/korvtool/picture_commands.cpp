// SPDX-License-Identifier: GPL-2.0-or-later
// "korvtool show", "korvtool pack" and "korvtool region": what anyone making
// a new picture disk needs.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/korvtool/korvtool.h"
#include "tools/korvtool/picture_convert.h"

namespace {

using korvtool::PictureColours;
using korvtool::PictureFormat;

// Gives the status 1 that the commands return for work that could not be done; a wrongly shaped
// command line goes through usage() and returns 2 instead.
int fail(const std::string& message) {
    std::fprintf(stderr, "korvtool: %s\n", message.c_str());
    return 1;
}

int usage(const char* text) {
    std::fprintf(stderr, "usage: korvtool %s\n", text);
    return 2;
}

// Splits the arguments into the positional ones and the options.
struct Arguments {
    std::vector<std::string> positional;
    PictureColours colours;
    // Both can be set at once, since parse() does not judge the combination; each command refuses
    // the ones it cannot use.
    bool packed = false, plain = false;
    // Empty after a good parse. When it is set, parsing stopped early and the other fields may be
    // incomplete, so the commands test it before anything else.
    std::string error;
};

// Options and positional arguments may come in any order. Only a leading "--" marks an option, so
// a name beginning with a single "-" counts as positional.
Arguments parse(const std::vector<std::string>& args) {
    Arguments a;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--colours") {
            // This test has to come before the ++i below, which would otherwise step past the end
            // when --colours is the last argument.
            if (i + 1 == args.size()) {
                a.error = "--colours needs BG,PAL";
                break;
            }
            if (!korvtool::parse_colours(args[++i], &a.colours, &a.error)) break;
        } else if (args[i] == "--packed") {
            a.packed = true;
        } else if (args[i] == "--plain") {
            a.plain = true;
        } else if (args[i].rfind("--", 0) == 0) {
            a.error = "unknown option " + args[i];
            break;
        } else {
            a.positional.push_back(args[i]);
        }
    }
    return a;
}

const char show_usage[] = "show FILE OUT.png [--colours BG,PAL] [--packed|--plain]";
const char pack_usage[] = "pack IN.png OUT [--plain] [--colours BG,PAL]";
const char region_usage[] = "region N DIR";

int show_command(const std::vector<std::string>& args) {
    Arguments a = parse(args);
    if (!a.error.empty()) return fail(a.error);
    if (a.positional.size() != 2 || (a.packed && a.plain)) return usage(show_usage);
    // With neither option the format is detected from the file's contents; giving one of them
    // overrides the detection.
    PictureFormat format = a.packed ? PictureFormat::packed : a.plain ? PictureFormat::plain : PictureFormat::detect;
    std::string error;
    if (!korvtool::picture_file_to_png(a.positional[0], a.positional[1], format, a.colours, &error))
        return fail(a.positional[0] + ": " + error);
    return 0;
}

int pack_command(const std::vector<std::string>& args) {
    Arguments a = parse(args);
    if (!a.error.empty()) return fail(a.error);
    if (a.positional.size() != 2 || a.packed) return usage(pack_usage);
    std::string error;
    if (!korvtool::png_to_picture_file(a.positional[0], a.positional[1], a.plain, a.colours, &error))
        return fail(error);
    return 0;
}

int region_command(const std::vector<std::string>& args) {
    if (args.size() != 2) return usage(region_usage);
    int value = -1;
    char extra = 0;
    // The %c is there to catch trailing text: "12" converts one item and passes, "12x" converts
    // two and "x" none, so both are refused. The range test keeps the value within the one byte it
    // is stored in.
    if (std::sscanf(args[0].c_str(), "%d%c", &value, &extra) != 1 || value < 0 || value > 255)
        return fail("the region value must be a number from 0 to 255, not '" + args[0] + "'");
    // The game reads two bytes and uses the first.
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(value), 0};
    std::string error;
    // DIR must already exist, because opening a file for writing does not create directories; a
    // missing one is reported as a failed write.
    if (!korvtool::write_whole_file(args[1] + "/region.byt", bytes, &error)) return fail(error);
    return 0;
}

}  // namespace

KORVTOOL_COMMAND("show",
                 "show FILE OUT.png [--colours BG,PAL] [--packed|--plain]\n"
                 "                           a plain image or packed picture as PNG (colours 16,0 unless given)",
                 show_command);
KORVTOOL_COMMAND("pack",
                 "pack IN.png OUT [--plain] [--colours BG,PAL]\n"
                 "                           a four-colour PNG as a packed picture (or a plain image)",
                 pack_command);
KORVTOOL_COMMAND("region", "region N DIR             writes DIR/region.byt, the picture disk's region value",
                 region_command);
