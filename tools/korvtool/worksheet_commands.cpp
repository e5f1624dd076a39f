// SPDX-License-Identifier: GPL-2.0-or-later
// Worksheets for the class, to print:
//   korvtool worksheet SET.QST OUT.html   the set's questions, numbered, and
//                                         on a second page the answer key
//   korvtool blank-map MAP OUT.svg        the main map (krv48) with its states
//                                         numbered and a numbered list to fill
//                                         in; OUT-answers.svg is its key
// HTML and SVG print from any browser; no library is needed.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "questions/question_record.h"
#include "states/geography_tables.h"
#include "tools/korvtool/korvtool.h"
#include "tools/korvtool/picture_convert.h"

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

// A zero-ended text of a record's field, cut at its size.
std::string field_text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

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

// The question as the game shows it: the second screen line carries on the first.
std::string question_of(const QuestionRecord& r) {
    std::string text = field_text(reinterpret_cast<const char*>(r.question_text), sizeof r.question_text);
    std::string first = text.substr(0, 40), rest = text.size() > 40 ? text.substr(40) : "";
    while (!first.empty() && first.back() == ' ') first.pop_back();
    return rest.empty() ? first : first + " " + rest;
}

std::string answer_of(const QuestionRecord& r) {
    if (r.answer_number < 1 || r.answer_number > state_count) return "(no answer)";
    int s = r.answer_number - 1;
    return r.answer_is_capital ? std::string(capital_names[s]) + " (" + state_names[s] + ")" : state_names[s];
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
    size_t count = bytes.size() / question_record_size;
    if (count == 0 || count > 20) {
        std::fprintf(stderr, "korvtool worksheet: %s is not a question set\n", args[0].c_str());
        return 1;
    }
    std::string name = fs::path(args[0]).stem().string();
    std::string questions, answers;
    for (size_t i = 0; i < count; ++i) {
        QuestionRecord r;
        std::memcpy(&r, bytes.data() + i * question_record_size, question_record_size);
        questions += "<li>" + escaped(question_of(r)) + "<br><span class=\"line\"></span></li>\n";
        answers += "<li>" + escaped(answer_of(r)) + "</li>\n";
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

// The map with a number on every state it shows (its label point, or for a
// state at home on the west map its point on this one), and beside it the
// numbered list: blanks, or the names for the key.
std::string map_svg(const std::string& png, bool key) {
    std::string numbers, list;
    int n = 0, row = 0;
    for (int s = 0; s < state_count; ++s) {
        Point p = on_west_map[s] == main_map ? label_points[s] : other_map_points[s];
        if (p.x <= 0) continue;
        ++n;
        // A 320x200 pixel shows 1.2 times taller than wide.
        numbers += "<text x=\"" + std::to_string(p.x) + "\" y=\"" + std::to_string(p.y * 6 / 5 + 3) + "\">" +
                   std::to_string(n) + "</text>\n";
        int column = row / 25;
        list += "<text class=\"list\" x=\"" + std::to_string(330 + column * 120) + "\" y=\"" +
                std::to_string(12 + (row % 25) * 9) + "\">" + std::to_string(n) + ". " +
                (key ? escaped(state_names[s]) : "________________") + "</text>\n";
        ++row;
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1140\" height=\"480\" viewBox=\"0 0 570 240\">\n"
           "<style>text{font:bold 6px sans-serif;text-anchor:middle;fill:#000;stroke:#fff;stroke-width:1.5px;"
           "paint-order:stroke}.list{font:6.5px serif;text-anchor:start;stroke:none}</style>\n"
           "<image width=\"320\" height=\"240\" preserveAspectRatio=\"none\" href=\"data:image/png;base64," +
           base64(png) + "\"/>\n" + numbers + list + "</svg>\n";
}

int blank_map(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: korvtool blank-map MAP OUT.svg   (MAP: the master disk's krv48)\n");
        return 2;
    }
    fs::path png_path = fs::temp_directory_path() / ("korvtool-map-" + std::to_string(::getpid()) + ".png");
    std::string error;
    // The colours the game shows the map in.
    korvtool::PictureColours colours{16, 0};
    if (!korvtool::picture_file_to_png(args[0], png_path.string(), korvtool::PictureFormat::detect, colours, &error)) {
        std::fprintf(stderr, "korvtool blank-map: %s: %s\n", args[0].c_str(), error.c_str());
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
