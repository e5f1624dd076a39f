// SPDX-License-Identifier: GPL-2.0-or-later
// The trip log of a desktop run, fed by the transcript's lines.
#include "programs/results_log.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "hosts/common/user_places.h"
#include "pc/trace.h"
#include "records/records_csv.h"
#include "records/region_file.h"
#include "records/trip_log.h"

namespace fs = std::filesystem;

namespace host {
namespace {

std::unique_ptr<records::TripLog> trip_log;
std::string results_path;
std::string program_name;
bool warned = false;

void append(const records::Record& record, void*) {
    records::Record r = record;
    // That build draws destinations from all fifty states, whatever the region.
    if (program_name == "korvplay-free" && r.activity == "journey") r.region = "all";
    std::error_code ec;
    fs::create_directories(fs::path(results_path).parent_path(), ec);
    if (!records::append_record(results_path, r) && !warned) {
        std::fprintf(stderr, "%s: cannot write the results to %s\n", program_name.c_str(), results_path.c_str());
        warned = true;
    }
}

void on_trace_line(const std::string& line) {
    if (trip_log) trip_log->line(line);
}

// A record is dated when it is written, which is when it ended; the time of
// day is when it began, reckoned back from its stamp.
void when(int stamp, int now_stamp, std::string* date, std::string* time, void*) {
    std::time_t now = std::time(nullptr) - (now_stamp - stamp) / 100;
    std::tm tm{};
    localtime_r(&now, &tm);
    char d[16], h[16];
    std::strftime(d, sizeof d, "%Y-%m-%d", &tm);
    std::strftime(h, sizeof h, "%H:%M:%S", &tm);
    *date = d;
    *time = h;
}

}  // namespace

std::string default_results_path() {
    std::string dir = user_data_directory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    return dir.empty() ? "" : dir + "/results.csv";
}

void log_results_to(const std::string& program, const std::string& path) {
    results_path = path;
    program_name = program;
    trip_log = std::make_unique<records::TripLog>(append, records::first_byte_of, when);
    pc::trace_observe(on_trace_line);
}

}  // namespace host
