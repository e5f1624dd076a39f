// SPDX-License-Identifier: GPL-2.0-or-later
// The bundled disks as the game meets them: every state's and capital's
// picture shows, and the map walk's compass moves reach every state.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/journeys.h"
#include "hosts/headless/headless_host.h"
#include "pc/trace.h"
#include "screen/disks.h"
#include "screen/display.h"
#include "screen/locations_file.h"
#include "screen/picture_codec.h"
#include "states/geography.h"
#include "states/geography_tables.h"
#include "states/settings.h"
#include "tests/support/program_rules.h"

namespace {

class BundledDisks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(chdir(KORV_SOURCE_DIR "/data/master"), 0);
        headless::Options o;
        o.embedded = true;
        o.transcript_in_memory = true;
        headless::start(o);
        program_rules = game_rules;
        read_locations_file();
        set_graphics_mode(0);
    }
};

TEST_F(BundledDisks, LocationsPointAtThePictureAndQuestionDisks) {
    EXPECT_STREQ(picture_path, "..\\pictures\\");
    EXPECT_STREQ(question_path, "..\\questions\\");
}

TEST_F(BundledDisks, EveryStateAndCapitalPictureShows) {
    for (int mode = 0; mode < 2; ++mode) {
        capital_mode = static_cast<int16_t>(mode);
        fill_current_names(mode);
        for (int state = 0; state < 50; ++state) {
            pc::trace_lines().clear();
            show_destination_picture(state);
            std::string expected = std::string(" picture \"..\\\\pictures\\\\") + (mode ? "C" : "S") +
                                   std::to_string(state + 1) + ".pac\" -> ";
            bool shown = false;
            for (const auto& line : pc::trace_lines()) {
                EXPECT_EQ(line.find("There is no picture"), std::string::npos) << state_names[state];
                if (line.find(expected) != std::string::npos && line.find("-> -1") == std::string::npos) shown = true;
            }
            EXPECT_TRUE(shown) << (mode ? capital_names[state] : state_names[state]);
        }
    }
}

std::vector<uint8_t> picture_file(char prefix, int state) {
    char name[32];
    std::snprintf(name, sizeof name, "%c%d.pac", prefix, state + 1);
    std::ifstream file(std::string(KORV_SOURCE_DIR) + "/data/pictures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A full-screen image from a packed picture file; empty when it is not one.
std::vector<uint8_t> unpacked(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> image(packed_file_limit);
    if (file.size() < packed_header_size || file.size() > size_t(packed_file_limit) ||
        (file[2] | file[3] << 8) != packed_file_limit ||
        unpack_picture_sized(file.data(), int32_t(file.size()), image.data(), int32_t(image.size())) != 1 ||
        (image[0] | image[1] << 8) != 320 || (image[2] | image[3] << 8) != 200)
        return {};
    return image;
}

// Every state's and capital's picture is a full-screen packed picture within
// the file limit.
TEST(BundledPictures, EachIsAFullScreenPackedPictureWithinTheLimit) {
    for (int state = 0; state < 50; ++state) {
        EXPECT_FALSE(unpacked(picture_file('S', state)).empty()) << state_names[state];
        EXPECT_FALSE(unpacked(picture_file('C', state)).empty()) << capital_names[state];
    }
}

TEST(BundledCompass, CompassMovesReachEveryStateFromAnyState) {
    // The walk moves along compass_neighbours; from Alabama every state must be reachable.
    std::set<int> seen = {0};
    std::vector<int> todo = {0};
    while (!todo.empty()) {
        int s = todo.back();
        todo.pop_back();
        for (int d = 0; d < 4; ++d) {
            int n = compass_neighbours[s][d];
            if (n && seen.insert(n - 1).second) todo.push_back(n - 1);
        }
    }
    EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
