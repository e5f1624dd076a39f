// SPDX-License-Identifier: GPL-2.0-or-later
// "korvtool report [--time HH:MM:SS] TRANSCRIPT...": the trip log of saved
// transcripts (korvplay --transcript), as CSV on standard output, with the
// columns of the window's results.csv and the page's Download.
//
// A transcript stamps its events from the start of its run and carries no
// date: each record's date and time are reckoned back from the file's last
// change, which is the end of its run, unless --time gives the time of day
// at which the run started (the --time it was played with, headless). The
// region is read from the picture disk the transcript names, found from the
// current directory as the game finds it; it is left empty when not found.
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/common/key_script.h"
#include "records/records_csv.h"
#include "records/region_file.h"
#include "records/trip_log.h"
#include "tools/korvtool/korvtool.h"

namespace fs = std::filesystem;

namespace {

// The local date and time of a moment, as "YYYY-MM-DD" and "HH:MM:SS".
void local_date_time(std::time_t t, std::string* date, std::string* time) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char d[16], h[16];
    std::strftime(d, sizeof d, "%Y-%m-%d", &tm);
    std::strftime(h, sizeof h, "%H:%M:%S", &tm);
    *date = d;
    *time = h;
}

// What the record functions need of the transcript being read.
struct Run {
    std::string* out;
    std::time_t end;  // when the run ended
    int last_stamp;
    long long start_of_run;  // hundredths into the day, or -1
};

void add_line(const records::Record& r, void* context) { *static_cast<Run*>(context)->out += records::csv_line(r); }

void when(int stamp, int, std::string* date, std::string* time, void* context) {
    const Run& run = *static_cast<Run*>(context);
    local_date_time(run.end - (run.last_stamp - stamp) / 100, date, time);
    if (run.start_of_run >= 0) {
        long of_day = static_cast<long>((run.start_of_run + stamp) / 100 % (24 * 3600));
        char h[16];
        std::snprintf(h, sizeof h, "%02ld:%02ld:%02ld", of_day / 3600, of_day / 60 % 60, of_day % 60);
        *time = h;
    }
}

int report(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    long long start_of_run = -1;  // hundredths into the day, from --time
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--time" && i + 1 < args.size()) {
            long long ms = host::parse_time_of_day(args[++i]);
            start_of_run = ms < 0 ? -1 : ms / 10;
            if (start_of_run < 0) {
                std::fprintf(stderr, "korvtool report: bad time %s (HH:MM:SS or HH:MM:SS.hh)\n", args[i].c_str());
                return 2;
            }
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: korvtool report [--time HH:MM:SS] TRANSCRIPT...\n");
        return 2;
    }
    std::string out = records::csv_header();
    int status = 0;
    for (const std::string& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::error_code ec;
        if (!in || !fs::is_regular_file(path, ec)) {
            std::fprintf(stderr, "korvtool report: cannot read %s\n", path.c_str());
            status = 1;
            continue;
        }
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        int last_stamp = lines.empty() ? 0 : std::atoi(lines.back().c_str());
        struct stat st {};
        std::time_t end = stat(path.c_str(), &st) == 0 ? st.st_mtime : std::time(nullptr);
        Run run{&out, end, last_stamp, start_of_run};
        records::TripLog log(add_line, records::first_byte_of, when, &run);
        for (const std::string& line : lines) log.line(line);
        log.finish();
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return status;
}

KORVTOOL_COMMAND("report", "report [--time HH:MM:SS] TRANSCRIPT...   the trip log of korvplay transcripts, as CSV",
                 report);

}  // namespace
