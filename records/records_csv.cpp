// SPDX-License-Identifier: GPL-2.0-or-later
// CSV lines of trip-log records.
#include "records/records_csv.h"

#include <cstdio>

namespace records {
namespace {

const char* const columns[] = {
    "date", "time",   "activity",  "names",         "clock",    "region",        "start",
    "goal", "result", "game_time", "moves",         "shortest", "wrong_answers", "misspellings",
    "help", "set",    "question",  "question_text", "tries",    "answer",        "answers_given"};

// A field quoted when it holds a comma, a quote or a line break. One that a
// spreadsheet would take for a formula (=, +, -, @ first) is kept as text by
// a leading apostrophe: question texts are typed by anyone.
std::string field(const std::string& value) {
    std::string v = value;
    if (!v.empty() && (v[0] == '=' || v[0] == '+' || v[0] == '-' || v[0] == '@')) v = "'" + v;
    if (v.find_first_of(",\"\r\n") == std::string::npos) return v;
    std::string out = "\"";
    for (char c : v) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

void add(std::string* line, const std::string& value) {
    if (!line->empty()) *line += ',';
    *line += field(value);
}

void add_number(std::string* line, int n, bool shown) { add(line, shown ? std::to_string(n) : std::string()); }

}  // namespace

std::string csv_header() {
    std::string out;
    for (const char* c : columns) {
        if (!out.empty()) out += ',';
        out += c;
    }
    return out + "\r\n";
}

std::string csv_line(const Record& r) {
    bool journey = r.activity == "journey";
    // The date may be empty (the page fills it in), so the line starts with its field as it is.
    std::string line = field(r.date) + ",";
    line += field(r.time);
    for (const std::string* v :
         {&r.activity, &r.names, &r.clock, &r.region, &r.start, &r.goal, &r.result, &r.game_time})
        add(&line, *v);
    add_number(&line, r.moves, journey);
    add_number(&line, r.shortest, journey && r.shortest >= 0);
    add(&line, r.wrong_answers);
    add(&line, r.misspellings);
    add_number(&line, r.help, journey);
    add(&line, r.set);
    add_number(&line, r.question, !journey);
    add(&line, r.question_text);
    add_number(&line, r.tries, !journey);
    add(&line, r.answer);
    add(&line, r.answers_given);
    return line + "\r\n";
}

bool append_record(const std::string& path, const Record& r) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) return false;
    std::fseek(file, 0, SEEK_END);
    bool fresh = std::ftell(file) == 0;
    std::string text = (fresh ? csv_header() : "") + csv_line(r);
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace records
