// SPDX-License-Identifier: GPL-2.0-or-later
// The trip log of whole headless runs of korvplay on the bundled disks: the
// records each key-scripted session gives, written live to --results, and
// the same records made afterwards from its transcript by korvtool report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "records/records_csv.h"
#include "records/regions.h"
#include "records/trip_log.h"
#include "states/geography_tables.h"
#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

const fs::path master = fs::path(KORV_SOURCE_DIR) / "data" / "master";

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The lines of a CSV text after its header, without the date and time.
std::vector<std::string> records_of(const std::string& csv) {
    std::vector<std::string> lines = lines_of(csv);
    std::vector<std::string> out;
    for (size_t i = 1; i < lines.size(); ++i) {
        size_t second_comma = lines[i].find(',', lines[i].find(',') + 1);
        out.push_back(lines[i].substr(second_comma + 1));
    }
    return out;
}

std::string output_of(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
    return out;
}

struct Session {
    const char* what;
    const char* time;
    const char* keys;
    std::vector<std::string> records;  // activity onwards
};

// The main menu's items: journeys with states (one Space), with capitals
// (three), the question game (four). The bundled picture disk's region is 9.
const Session sessions[] = {
    {"arrival",
     "10:00:00.21",
     "{Enter}{Space}{Enter}wisconsin{Enter}illinois{Enter}{wait 1500}{Esc}",
     {"journey,states,on,all,Michigan,Illinois,arrived,DAY 1 7:18 pm CST,2,2,,,0,,,,,,",
      "journey,states,on,all,Delaware,Florida,left,,0,5,,,0,,,,,,"}},
    // Illinois to Alabama by the fewest moves still misses its deadline.
    {"out of time",
     "09:00:00.00",
     "{Enter}{Space}{Enter}kentucky{Enter}tennessee{Enter}alabama{Enter}",
     {"journey,states,on,all,Illinois,Alabama,out of time,DAY 2 8:18 am CST,3,3,,,0,,,,,,"}},
    {"HELP, a wrong answer and Esc",
     "09:00:00.00",
     "{Enter}{Space}{Enter}help{Enter}texas{Enter}{Space}{Esc}",
     {"journey,states,on,all,Illinois,Alabama,left,,0,3,texas,,1,,,,,,"}},
    {"misspellings accepted and refused",
     "09:00:00.00",
     "{Enter}{Space}{Enter}kentuky{Enter}ytenesee{Enter}n{Space}{Esc}",
     {"journey,states,on,all,Illinois,Alabama,left,,1,3,tenesee,kentuky -> Kentucky (accepted); tenesee -> "
      "Tennessee (refused),0,,,,,,"}},
    {"capitals",
     "10:00:00.21",
     "{Enter}{Space}{Space}{Space}{Enter}madisen{Enter}yspringfield{Enter}{wait 1500}",
     {"journey,capitals,on,all,Lansing,Springfield,arrived,DAY 2 10:08 am CST,2,2,,madisen -> Madison "
      "(accepted),0,,,,,,",
      "journey,capitals,on,all,Dover,Tallahassee,not finished,,0,5,,,0,,,,,,"}},
    // The options menu's "Timer OFF" first: the same journeys as "arrival".
    {"the clock off",
     "10:00:00.21",
     "{Enter}{Space}{Space}{Space}{Space}{Space}{Enter}{Space}{Space}{Space}{Enter}{Space}{Enter}{Space}{Space}"
     "{Space}{Enter}wisconsin{Enter}illinois{Enter}",
     {"journey,states,off,all,Michigan,Illinois,arrived,,2,2,,,0,,,,,,",
      "journey,states,off,all,Delaware,Florida,not finished,,0,5,,,0,,,,,,"}},
    // Alt-S as well: moves that neither play the driving tune nor run the clock.
    {"no sound and no clock",
     "10:00:00.21",
     "{Enter}{Alt-S}{Space}{Space}{Space}{Space}{Space}{Enter}{Space}{Space}{Space}{Enter}{Space}{Enter}{Space}"
     "{Space}{Space}{Enter}wisconsin{Enter}illinois{Enter}",
     {"journey,states,off,all,Michigan,Illinois,arrived,,2,2,,,0,,,,,,",
      "journey,states,off,all,Delaware,Florida,not finished,,0,5,,,0,,,,,,"}},
    {"a question set: right, three wrong tries, Esc",
     "09:00:00.00",
     "{Enter}{Space}{Space}{Space}{Space}{Enter}{Down}{Enter}{Up}{Up}{Enter}{Enter}{Enter}{Enter}{Esc}",
     {"question,,,,,,right,,,,,,,CAPITALS,1,Which state has Boise as its capital?,1,Idaho,Idaho",
      "question,,,,,,wrong,,,,,,,CAPITALS,2,Which state has Tallahassee as its capital?,3,Florida,Ohio; Ohio; Ohio",
      "question,,,,,,left,,,,,,,CAPITALS,3,Which state has Augusta as its capital?,0,,"}},
};

class Sessions : public ::testing::TestWithParam<Session> {};

TEST_P(Sessions, GiveTheirRecordsLiveAndFromTheTranscript) {
    const Session& s = GetParam();
    fs::path dir = test_support::scratch_directory("trip_log_runs");
    std::string command = "cd '" + master.string() + "' && '" + KORV_BINARY_DIR + "/korvplay' --headless --time " +
                          s.time + " --type '" + s.keys + "' --transcript '" + (dir / "t.txt").string() +
                          "' --results '" + (dir / "results.csv").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string live = test_support::read_bytes(dir / "results.csv");
    std::string replayed = output_of("cd '" + master.string() + "' && '" + KORV_BINARY_DIR +
                                     "/korvtool' report --time " + s.time + " '" + (dir / "t.txt").string() + "'");
    EXPECT_EQ(records_of(live), s.records) << live;
    EXPECT_EQ(records_of(replayed), records_of(live)) << replayed;
    EXPECT_EQ(lines_of(live).front(), lines_of(records::csv_header()).front());
}

INSTANTIATE_TEST_SUITE_P(TripLog, Sessions, ::testing::ValuesIn(sessions),
                         [](const ::testing::TestParamInfo<Session>& param) {
                             std::string name;
                             for (const char* p = param.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// The report's times are those of the run from its --time on.
TEST(TripLogReport, TimesFollowTheRunsStart) {
    fs::path dir = test_support::scratch_directory("trip_log_runs");
    std::string command = "cd '" + master.string() + "' && '" + KORV_BINARY_DIR +
                          "/korvplay' --headless --time 10:00:00.21 --type '{Enter}{Space}{Enter}wisconsin{Enter}"
                          "illinois{Enter}' --transcript '" +
                          (dir / "t.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> lines = lines_of(output_of(
        "'" + std::string(KORV_BINARY_DIR) + "/korvtool' report --time 10:00:00 '" + (dir / "t.txt").string() + "'"));
    ASSERT_GE(lines.size(), 2u);
    // The journey began when its start and goal were drawn, 10.59 s into the run.
    EXPECT_EQ(lines[1].substr(11, 9), "10:00:10,");
}

TEST(TripLogCsv, QuotesWhatWouldBreakAColumnOrBecomeAFormula) {
    records::Record r;
    r.activity = "question";
    r.set = "MINE";
    r.question = 1;
    r.question_text = "Say \"hi\", then go";
    r.answer = "=1+1";
    std::string line = records::csv_line(r);
    EXPECT_NE(line.find(",\"Say \"\"hi\"\", then go\","), std::string::npos) << line;
    EXPECT_NE(line.find(",'=1+1,"), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 3), ",\r\n") << "no places were shown";
}

TEST(TripLogCsv, AppendsUnderOneHeader) {
    fs::path dir = test_support::scratch_directory("trip_log_csv");
    records::Record r;
    r.activity = "journey";
    r.start = "Ohio";
    ASSERT_TRUE(records::append_record((dir / "r.csv").string(), r));
    ASSERT_TRUE(records::append_record((dir / "r.csv").string(), r));
    std::vector<std::string> lines = lines_of(test_support::read_bytes(dir / "r.csv"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], lines[2]);
    EXPECT_FALSE(records::append_record((dir / "no" / "such" / "r.csv").string(), r));
}

TEST(Regions, NamesAndValuesFindTheirChoice) {
    struct Case {
        const char* name;
        int value;
    };
    for (Case c : {Case{"all", 9}, Case{"NorthEast", 0}, Case{"southeast", 1}, Case{"central", 2}, Case{"WEST", 3},
                   Case{"sample", 8}, Case{"8", 8}, Case{"0", 0}}) {
        const records::RegionChoice* r = records::region_by_name(c.name);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(r->value, c.value) << c.name;
        EXPECT_EQ(records::region_name(c.value), r->name);
    }
    for (const char* bad : {"", "4", "10", "north", "all50"}) EXPECT_EQ(records::region_by_name(bad), nullptr) << bad;
    EXPECT_EQ(records::region_name(5), "5");
}

}  // namespace

namespace {

// korvplay --region on a copy of the bundled disks: region.byt holds the
// choice, the journeys end inside the region, and the records name it.
TEST(RegionOption, WritesRegionByteAndTheJourneysEndInsideIt) {
    struct Case {
        const char* name;
        int value;
    };
    fs::path dir = test_support::scratch_directory("region_runs");
    for (const char* disk : {"master", "pictures"})
        fs::copy(fs::path(KORV_SOURCE_DIR) / "data" / disk, dir / disk, fs::copy_options::recursive);
    for (Case c : {Case{"west", 3}, Case{"sample", 8}, Case{"Northeast", 0}}) {
        std::string command = "cd '" + (dir / "master").string() + "' && '" + KORV_BINARY_DIR +
                              "/korvplay' --headless --region " + c.name +
                              " --type '{Enter}{Space}{Enter}{Esc}' --results '" + (dir / "r.csv").string() + "'";
        fs::remove(dir / "r.csv");
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(test_support::read_bytes(dir / "pictures" / "region.byt"), std::string({char(c.value), 0}));
        std::vector<std::string> rs = records_of(test_support::read_bytes(dir / "r.csv"));
        ASSERT_EQ(rs.size(), 1u) << c.name;
        std::string region = records::region_name(c.value);
        EXPECT_EQ(rs[0].rfind("journey,states,on," + region + ",", 0), 0u) << rs[0];
        // activity,names,clock,region,start,goal,...
        std::string goal = rs[0];
        for (int i = 0; i < 5; ++i) goal = goal.substr(goal.find(',') + 1);
        goal = goal.substr(0, goal.find(','));
        int s = 0;
        while (s < state_count && goal != state_names[s]) ++s;
        ASSERT_LT(s, state_count) << goal;
        if (c.value == 8)
            EXPECT_NE(state_group[s] & 16, 0) << goal;
        else
            EXPECT_EQ(state_group[s] & 15, c.value) << goal;
    }
    std::string bad = "cd '" + (dir / "master").string() + "' && '" + KORV_BINARY_DIR +
                      "/korvplay' --headless --region north 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(bad.c_str())), 2);
}

}  // namespace
