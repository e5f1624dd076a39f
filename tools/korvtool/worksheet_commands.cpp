// SPDX-License-Identifier: GPL-2.0-or-later
// Worksheets for the class, to print:
//   korvtool worksheet SET.QST OUT.html   the set's questions, numbered, and
//                                         on a second page the answer key
//   korvtool blank-map MAP OUT.svg        the main map's (krv48) outline with
//                                         its states numbered and a numbered
//                                         list to fill in; OUT-answers.svg is
//                                         its key
// HTML and SVG print from any browser; no library is needed. The lines, the
// numbers and the outline are the ones the page prints (questions/worksheet,
// map/blank_map).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "hosts/common/png_file.h"
#include "map/blank_map.h"
#include "questions/worksheet.h"
#include "states/geography_tables.h"
#include "tools/korvtool/korvtool.h"

namespace fs = std::filesystem;

namespace {

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

const char page_style[] =
    "<style>body{font:13pt/1.5 serif;margin:2em}h1{font-size:18pt}li{margin:0.6em 0}"
    ".page+.page{break-before:page}.line{display:inline-block;width:14em;border-bottom:1px solid #000}</style>";

int worksheet(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: korvtool worksheet SET.QST OUT.html\n");
        return 2;
    }
    std::string bytes = read_file(args[0]);
    static WorksheetLine lines[max_questions];
    int count = bytes.size() / question_record_size > static_cast<size_t>(max_questions)
                    ? 0
                    : worksheet_lines(reinterpret_cast<const uint8_t*>(bytes.data()),
                                      static_cast<int32_t>(bytes.size()), lines);
    if (count == 0) {
        std::fprintf(stderr, "korvtool worksheet: %s is not a question set\n", args[0].c_str());
        return 1;
    }
    std::string name = fs::path(args[0]).stem().string();
    std::string questions, answers;
    for (int i = 0; i < count; ++i) {
        questions += "<li>" + escaped(lines[i].question) + "<br><span class=\"line\"></span></li>\n";
        answers += "<li>" + escaped(lines[i].answer) + "</li>\n";
    }
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + escaped(name) +
                       "</title>" + page_style + "</head><body>\n<div class=\"page\"><h1>" + escaped(name) +
                       "</h1><p>Name: <span class=\"line\"></span></p><ol>\n" + questions +
                       "</ol></div>\n<div class=\"page\"><h1>" + escaped(name) + ": answers</h1><ol>\n" + answers +
                       "</ol></div>\n</body></html>\n";
    if (!write_file(args[1], html)) {
        std::fprintf(stderr, "korvtool worksheet: cannot write %s\n", args[1].c_str());
        return 1;
    }
    return 0;
}

std::string base64(const std::string& in) {
    static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8 | (unsigned char)in[i + 2];
        for (int k = 18; k >= 0; k -= 6) out += table[(v >> k) & 63];
    }
    if (i + 1 == in.size()) {
        unsigned v = (unsigned char)in[i] << 16;
        out += table[v >> 18];
        out += table[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8;
        out += table[v >> 18];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// The map's outline with a number on every state it shows, and beside it
// the numbered list: blanks, or the names for the key.
std::string map_svg(const std::string& png, bool key) {
    std::string numbers, list;
    BlankMapLabel labels[state_count];
    int count = blank_map_labels(labels);
    for (int row = 0; row < count; ++row) {
        const BlankMapLabel& l = labels[row];
        // A 320x200 pixel shows 1.2 times taller than wide.
        numbers += "<text x=\"" + std::to_string(l.at.x) + "\" y=\"" + std::to_string(l.at.y * 6 / 5 + 3) + "\">" +
                   std::to_string(l.number) + "</text>\n";
        int column = row / 25;
        list += "<text class=\"list\" x=\"" + std::to_string(330 + column * 120) + "\" y=\"" +
                std::to_string(12 + (row % 25) * 9) + "\">" + std::to_string(l.number) + ". " +
                (key ? escaped(state_names[l.state]) : "________________") + "</text>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1140\" height=\"480\" viewBox=\"0 0 570 240\">\n"
           "<style>text{font:bold 6px sans-serif;text-anchor:middle;fill:#000;stroke:#fff;stroke-width:1.5px;"
           "paint-order:stroke}.list{font:6.5px serif;text-anchor:start;stroke:none}</style>\n"
           "<image width=\"320\" height=\"240\" preserveAspectRatio=\"none\" style=\"image-rendering:pixelated\" "
           "href=\"data:image/png;base64," +
           base64(png) + "\"/>\n" + numbers + list + "</svg>\n";
}

int blank_map(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: korvtool blank-map MAP OUT.svg   (MAP: the master disk's krv48)\n");
        return 2;
    }
    std::string picture = read_file(args[0]);
    static uint8_t outline[blank_map_width * blank_map_height];
    if (picture.empty() || blank_map_outline(reinterpret_cast<const uint8_t*>(picture.data()),
                                             static_cast<int32_t>(picture.size()), outline) != 1) {
        std::fprintf(stderr, "korvtool blank-map: %s is not a 320x200 map picture\n", args[0].c_str());
        return 1;
    }
    pc::RgbImage drawing;
    drawing.width = blank_map_width;
    drawing.height = blank_map_height;
    for (uint8_t ink : outline) drawing.pixels.push_back(ink ? 0x000000 : 0xFFFFFF);
    fs::path png_path = fs::temp_directory_path() / ("korvtool-map-" + std::to_string(::getpid()) + ".png");
    if (!host::write_png(drawing, png_path.string().c_str())) {
        std::fprintf(stderr, "korvtool blank-map: cannot write %s\n", png_path.string().c_str());
        return 1;
    }
    std::string png = read_file(png_path.string());
    std::error_code ec;
    fs::remove(png_path, ec);
    fs::path out = args[1];
    fs::path answers = out.parent_path() / (out.stem().string() + "-answers" + out.extension().string());
    if (!write_file(out.string(), map_svg(png, false)) || !write_file(answers.string(), map_svg(png, true))) {
        std::fprintf(stderr, "korvtool blank-map: cannot write %s\n", out.string().c_str());
        return 1;
    }
    return 0;
}

KORVTOOL_COMMAND("worksheet", "worksheet SET.QST OUT.html  a set's questions to print, the answer key on page 2",
                 worksheet);
KORVTOOL_COMMAND("blank-map",
                 "blank-map MAP OUT.svg       the main map with its states numbered to fill in (and OUT-answers.svg)",
                 blank_map);

}  // namespace
