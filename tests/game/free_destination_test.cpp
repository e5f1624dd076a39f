// SPDX-License-Identifier: GPL-2.0-or-later
// The one difference between the two game builds: korvplay takes its
// destinations from the picture disk's region, korvplay-free from all fifty
// states. Both run headless on the bundled disks with a picture disk whose
// region value selects the eight sample states, through 250 journeys each
// left at once with Esc.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "states/geography.h"
#include "states/geography_tables.h"
#include "tests/support/files.h"
#include "tests/support/process_run.h"

namespace fs = std::filesystem;

namespace {

constexpr int journeys = 250;

// How often each state was a journey's destination: the name drawn after "End:".
std::map<std::string, int> destinations(const std::string& program) {
    fs::path data = fs::path(KORV_SOURCE_DIR) / "data";
    fs::path root = test_support::scratch_directory("free_destination") / program;
    for (const char* disk : {"master", "pictures", "questions"}) {
        fs::create_directories(root / disk);
        for (const auto& entry : fs::directory_iterator(data / disk))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), root / disk / entry.path().filename());
    }
    test_support::write_bytes(root / "pictures" / "region.byt", std::string("\x08\x00", 2));  // the sample states
    std::string keys = "{wait 2500}{Space}{Enter}";
    for (int i = 0; i < journeys; ++i) keys += "{Esc}{Enter}";
    keys += "{Esc}";
    { std::ofstream(root / "master" / "keys.txt") << keys; }
    EXPECT_EQ(test_support::run_process(
                  root / "master", test_support::built_program(program.c_str()),
                  {"--headless", "--keys", "keys.txt", "--time", "12:00:00.00", "--transcript", "transcript.txt"})
                  .exit_code,
              0)
        << program;
    std::map<std::string, int> seen;
    std::ifstream in(root / "master" / "transcript.txt");
    bool after_end = false;
    const std::string end_label = "text 0 19 2 3 0 \"End:\"", name_at = "text 5 19 3 0 0 \"";
    for (std::string line; std::getline(in, line);) {
        std::string event = line.substr(line.find(' ') + 1);
        if (after_end && event.compare(0, name_at.size(), name_at) == 0)
            ++seen[event.substr(name_at.size(), event.size() - name_at.size() - 1)];
        after_end = event == end_label;
    }
    return seen;
}

int total(const std::map<std::string, int>& seen) {
    int n = 0;
    for (const auto& [name, count] : seen) n += count;
    return n;
}

bool bundled_disks() {
    fs::path data = fs::path(KORV_SOURCE_DIR) / "data";
    return fs::exists(data / "master" / "krv48") && fs::exists(data / "pictures" / "region.byt");
}

TEST(FreeDestination, TheNormalBuildDrawsFromTheRegion) {
    if (!bundled_disks()) GTEST_SKIP() << "no bundled disks";
    std::map<std::string, int> seen = destinations("korvplay");
    EXPECT_EQ(total(seen), journeys + 1);
    std::set<std::string> sample;
    for (int s = 0; s < state_count; ++s)
        if (state_group[s] & sample_flag) sample.insert(state_names[s]);
    ASSERT_EQ(sample.size(), 8u);
    // Each sample state in turn from a shuffled list: all eight, nearly equally often, and no other.
    EXPECT_EQ(seen.size(), sample.size());
    for (const auto& [name, count] : seen) {
        EXPECT_TRUE(sample.count(name)) << name << " is no sample state";
        EXPECT_GE(count, journeys / 8 - 1) << name;
        EXPECT_LE(count, journeys / 8 + 2) << name;
    }
}

TEST(FreeDestination, TheFreeBuildDrawsFromAllFiftyStates) {
    if (!bundled_disks()) GTEST_SKIP() << "no bundled disks";
    std::map<std::string, int> seen = destinations("korvplay-free");
    EXPECT_EQ(total(seen), journeys + 1);
    // The region is not read for the list: every state comes up.
    EXPECT_EQ(seen.size(), static_cast<size_t>(state_count));
    for (int s = 0; s < state_count; ++s) EXPECT_TRUE(seen.count(state_names[s])) << state_names[s];
}

}  // namespace
