// SPDX-License-Identifier: GPL-2.0-or-later
// CSV lines of trip-log records.
#include "records/records_csv.h"

#include <cstdio>
#include <vector>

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

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

// The places under the car, when the game showed any.
std::string given(const std::vector<std::string>& places) {
    for (const std::string& p : places)
        if (!p.empty()) return joined(places);
    return "";
}

std::string number(int n, bool shown) { return shown ? std::to_string(n) : ""; }

}  // namespace

std::string csv_header() {
    std::string out;
    for (const char* c : columns) out += (out.empty() ? "" : ",") + std::string(c);
    return out + "\r\n";
}

std::string csv_line(const Record& r) {
    bool journey = r.activity == "journey";
    std::vector<std::string> f = {r.date,
                                  r.time,
                                  r.activity,
                                  r.names,
                                  r.clock,
                                  r.region,
                                  r.start,
                                  r.goal,
                                  r.result,
                                  r.game_time,
                                  number(r.moves, journey),
                                  number(r.shortest, journey && r.shortest >= 0),
                                  joined(r.wrong_answers),
                                  joined(r.misspellings),
                                  number(r.help, journey),
                                  r.set,
                                  number(r.question, !journey),
                                  r.question_text,
                                  number(r.tries, !journey),
                                  r.answer,
                                  given(r.answers_given)};
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) out += (i ? "," : "") + field(f[i]);
    return out + "\r\n";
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
