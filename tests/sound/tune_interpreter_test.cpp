// SPDX-License-Identifier: GPL-2.0-or-later
// The music language, seen through the tone list each text builds.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "sound/tunes.h"
#include "tests/sound/sound_fixture.h"

using namespace sound_test;

namespace {

struct ListCase {
    const char* text;
    int result;
    Entries list;  // after the lead-in, before the end entry
};

Entries with_lead_in_and_end(const Entries& body) {
    Entries out{{1, 1}};
    out.insert(out.end(), body.begin(), body.end());
    out.emplace_back(0, 0);
    return out;
}

class TuneLists : public SoundTest, public ::testing::WithParamInterface<ListCase> {};

// Test names from the texts (letters and digits kept), so ctest's names stay
// the same from one run to the next.
std::string case_name(const ::testing::TestParamInfo<ListCase>& info) {
    std::string name = std::to_string(info.index) + "_";
    for (const char* p = info.param.text; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

void PrintTo(const ListCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

TEST_P(TuneLists, BuildsTheList) {
    const ListCase& c = GetParam();
    EXPECT_EQ(play_tune(c.text), c.result);
    EXPECT_EQ(tone_list_entries(), with_lead_in_and_end(c.list)) << c.text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Durations, TuneLists,
    ::testing::Values(
        // G of octave 2 is 1522 x 4; a quarter at T250 is 17 ticks, dotted 26.
        ListCase{"t250l4mno2gg.", 1, {{6088, 15}, {1, 2}, {6088, 23}, {1, 3}}},
        ListCase{"T250L4MNO2GG.", 1, {{6088, 15}, {1, 2}, {6088, 23}, {1, 3}}},
        ListCase{"T250 C", 1, {{2280, 15}, {1, 2}}},
        ListCase{"T250 C.", 1, {{2280, 23}, {1, 3}}},
        ListCase{"C", 1, {{2280, 32}, {1, 4}}},
        ListCase{"T150 L16 MS C", 1, {{2280, 5}, {1, 2}}},
        ListCase{"C.", 1, {{2280, 48}, {1, 7}}},             // (52416 + 480) div 960 = 55
        ListCase{"C..", 1, {{2280, 56}, {1, 8}}},            // 7 / 16 of a whole note: 63.7 ticks
        ListCase{"ML C", 1, {{2280, 36}}},
        ListCase{"MZ C", 1, {{2280, 14}, {1, 22}}},
        ListCase{"mlcmncmscmzc", 1, {{2280, 36}, {2280, 32}, {1, 4}, {2280, 27}, {1, 9}, {2280, 14}, {1, 22}}},
        ListCase{"T999 L32 C", 1, {{2280, 1}}},              // one tick sounds whole, whatever the style
        ListCase{"T999 L128 C", 1, {}},                      // rounds to 0 ticks: left out
        ListCase{"T120", 1, {}},
        ListCase{"P", 1, {{1, 32}, {1, 4}}},                 // a rest: two silence entries
        ListCase{"C8 C16 C2 C1", 1, {{2280, 16}, {1, 2}, {2280, 8}, {1, 1}, {2280, 64}, {1, 9}, {2280, 127}, {1, 19}}},
        ListCase{"L8 C C4", 1, {{2280, 16}, {1, 2}, {2280, 32}, {1, 4}}}), case_name);

INSTANTIATE_TEST_SUITE_P(
    Pitches, TuneLists,
    ::testing::Values(
        ListCase{"N0", 1, {{1, 32}, {1, 4}}},
        ListCase{"N84", 1, {{285, 32}, {1, 4}}},             // C of octave 7, 4186.6 Hz
        ListCase{"N1", 1, {{34432, 32}, {1, 4}}},            // C sharp of octave 0
        ListCase{"N48 O2 N48", 1, {{2280, 32}, {1, 4}, {2280, 32}, {1, 4}}},   // N ignores the octave
        ListCase{"N57", 1, {{1356, 32}, {1, 4}}},            // A of octave 4
        ListCase{"O-C", 1, {{36480, 32}, {1, 4}}},           // a sign alone counts as 0
        ListCase{"O2C O6C", 1, {{9120, 32}, {1, 4}, {570, 32}, {1, 4}}},
        ListCase{"O5G O6G", 1, {{761, 32}, {1, 4}, {380, 32}, {1, 4}}},   // right shifts drop low bits
        ListCase{"D- A- B- E- G+", 1,
                 {{2152, 32}, {1, 4}, {1437, 32}, {1, 4}, {1280, 32}, {1, 4}, {1918, 32}, {1, 4}, {1437, 32}, {1, 4}}},
        ListCase{"C# F+ a#", 1, {{2152, 32}, {1, 4}, {1612, 32}, {1, 4}, {1280, 32}, {1, 4}}},
        ListCase{"C+8", 1, {{2152, 16}, {1, 2}}},            // the sign goes to the note, the digits to the length
        ListCase{"T65656C", 1, {{2280, 32}, {1, 4}}},        // 16-bit numbers wrap: 65656 is 120
        ListCase{"O65540C", 1, {{2280, 32}, {1, 4}}}), case_name);

// Each error stops at once; the note before it plays and nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Errors, TuneLists,
    ::testing::Values(
        ListCase{"CO7D", -1, {{2280, 32}, {1, 4}}}, ListCase{"CT0D", -1, {{2280, 32}, {1, 4}}},
        ListCase{"CT1000D", -1, {{2280, 32}, {1, 4}}}, ListCase{"CL0D", -1, {{2280, 32}, {1, 4}}},
        ListCase{"CL129D", -1, {{2280, 32}, {1, 4}}}, ListCase{"CN85D", -1, {{2280, 32}, {1, 4}}},
        ListCase{"CMXD", -1, {{2280, 32}, {1, 4}}}, ListCase{"CHD", -1, {{2280, 32}, {1, 4}}},
        ListCase{"CC-D", -1, {{2280, 32}, {1, 4}}}, ListCase{"CB+D", -1, {{2280, 32}, {1, 4}}},
        ListCase{"CE#D", -1, {{2280, 32}, {1, 4}}}, ListCase{"CF-D", -1, {{2280, 32}, {1, 4}}},
        ListCase{"CM", -1, {{2280, 32}, {1, 4}}},      // style letter missing at the end of the text
        ListCase{"CTD", -1, {{2280, 32}, {1, 4}}},     // a command without its number
        ListCase{"CND", -1, {{2280, 32}, {1, 4}}}, ListCase{"CO", -1, {{2280, 32}, {1, 4}}},
        ListCase{"CT-5D", -1, {{2280, 32}, {1, 4}}}, ListCase{"CT32768D", -1, {{2280, 32}, {1, 4}}},
        ListCase{"CC0D", -1, {{2280, 32}, {1, 4}}},    // a length out of range
        ListCase{"CC129D", -1, {{2280, 32}, {1, 4}}}, ListCase{"CD--8", -1, {{2280, 32}, {1, 4}}},
        ListCase{"C 8", -1, {{2280, 32}, {1, 4}}},     // a number is never preceded by a space
        ListCase{"C$", -1, {{2280, 32}, {1, 4}}}, ListCase{"O7", -1, {}}, ListCase{"H", -1, {}}), case_name);
// clang-format on

using TuneInterpreter = SoundTest;

// More dots than 32-bit arithmetic could take: each dot adds half the one
// before, so the note tends to twice its length (72.8 ticks at the defaults).
TEST_F(TuneInterpreter, ManyDotsStayInRange) {
    EXPECT_EQ(play_tune(("C" + std::string(11, '.')).c_str()), 1);
    Entries eleven = tone_list_entries();
    EXPECT_EQ(eleven, with_lead_in_and_end({{2280, 64}, {1, 9}}));
    EXPECT_EQ(play_tune(("C" + std::string(300, '.') + "D").c_str()), 1);
    EXPECT_EQ(tone_list_entries(), with_lead_in_and_end({{2280, 64}, {1, 9}, {2032, 32}, {1, 4}}));
}

// Appending the note that brings the count (lead-in included) to 254 or more
// ends the text: that note plays, the end entry still fits in the list.
TEST_F(TuneInterpreter, ListLimit) {
    struct Case {
        std::string text;
        int result;
        int count;  // entries before the end entry
    };
    // clang-format off
    const Case cases[] = {
        {"ML" + std::string(252, 'C'), 1, 253},
        {"ML" + std::string(253, 'C'), -1, 254},
        {"ML" + std::string(300, 'C'), -1, 254},
        {std::string(126, 'C'), 1, 253},
        {std::string(127, 'C'), -1, 255},
        {std::string(200, 'C'), -1, 255},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(play_tune(c.text.c_str()), c.result) << c.text.size();
        Entries list = tone_list_entries();
        EXPECT_EQ(static_cast<int>(list.size()) - 1, c.count) << c.text.size();
        EXPECT_EQ(list.back(), std::make_pair(0, 0));
        EXPECT_EQ(list[list.size() - 2].first, c.text[1] == 'L' ? 2280 : 1);
    }
}

// Nothing carries over from one tune to the next.
TEST_F(TuneInterpreter, EveryTuneStartsFromTheDefaults) {
    const char* before[] = {"T250", "L8", "O2", "MS", "ML", "MZ", "T60L2O6MLC", "N12", "CO7"};
    for (const char* text : before) {
        play_tune(text);
        play_tune("C");
        EXPECT_EQ(tone_list_entries(), with_lead_in_and_end({{2280, 32}, {1, 4}})) << "after " << text;
    }
}

TEST_F(TuneInterpreter, GameTunesAreFreeOfErrors) {
    const char* tunes[] = {title_tune, exit_tune,        start_tune,   driving_tune,
                           night_tune, out_of_time_tune, arrival_tune, blip_tune};
    for (const char* text : tunes) {
        EXPECT_EQ(play_tune(text), 1) << text;
        Entries list = tone_list_entries();
        for (size_t i = 0; i + 1 < list.size(); ++i) EXPECT_GE(list[i].second, 1) << text << " entry " << i;
    }
    play_tune(title_tune);
    EXPECT_EQ(tone_list_entries().size(), 114u);  // 56 notes, the lead-in and the end entry
}

TEST_F(TuneInterpreter, TranscriptNamesTextResultAndEntryCount) {
    play_tune("t250l4mno2gg.");
    play_tune("CO7D");
    EXPECT_EQ(events(), (std::vector<std::string>{"tune \"t250l4mno2gg.\" -> 1 5", "stop", "tune \"CO7D\" -> -1 3"}));
}

}  // namespace
