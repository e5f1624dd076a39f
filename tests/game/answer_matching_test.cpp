// SPDX-License-Identifier: GPL-2.0-or-later
// Answer entry and name matching: the sound-alike keys of all names, the exact
// comparison, HELP, the near-miss question and the typing rules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/answer_matching.h"
#include "pc/host.h"
#include "sound/tunes.h"
#include "states/geography.h"
#include "states/settings.h"
#include "tests/support/game_machine.h"

namespace {

using game_test::events;
using game_test::events_of;
using game_test::game_machine;
using game_test::has_event;
using game_test::text_event;

std::string key_of(const char* text) {
    char key[sound_key_size];
    std::memset(key, 'x', sizeof key);
    sound_alike_key(text, key);
    return key;
}

TEST(SoundAlikeKey, OfEveryStateName) {
    // clang-format off
    const char* expected[state_count] = {
        "A415", "A675", "A625", "C416", "C463", "C523", "D46",  "F463", "G62",  "I3",
        "I457", "I535", "I",    "K577", "K532", "L75",  "M5",   "M645", "M727", "M225",
        "M771", "M76",  "M573", "M535", "N167", "N13",  "N517", "N267", "N522", "N62",
        "N632", "N633", "O",    "O245", "O625", "P574", "R374", "S326", "S332", "T57",
        "T27",  "U3",   "V655", "V625", "W752", "W731", "W725", "W552", "A472", "H"};
    // clang-format on
    for (int s = 0; s < state_count; ++s) EXPECT_EQ(key_of(state_names[s]), expected[s]) << state_names[s];
}

TEST(SoundAlikeKey, CapitalsDifferExceptColumbusAndColumbia) {
    for (int a = 0; a < state_count; ++a)
        for (int b = a + 1; b < state_count; ++b) {
            bool pair =
                std::strcmp(capital_names[a], "Columbia") == 0 || std::strcmp(capital_names[b], "Columbia") == 0;
            pair = pair &&
                   (std::strcmp(capital_names[a], "Columbus") == 0 || std::strcmp(capital_names[b], "Columbus") == 0);
            if (pair)
                EXPECT_EQ(key_of(capital_names[a]), "C451");
            else
                EXPECT_NE(key_of(capital_names[a]), key_of(capital_names[b]))
                    << capital_names[a] << " " << capital_names[b];
        }
}

TEST(SoundAlikeKey, Rules) {
    // clang-format off
    struct Case {
        const char* text;
        const char* key;
    } cases[] = {
        {"Lloyd", "L43"},      // the first letter is never merged with the next
        {"Jack", "J22"},       // different letters of one code are not merged
        {"Tenesee", "T57"},    {"Virgina", "V625"}, {"Arkansaw", "A625"}, {"Kansas City", "K577"},
        {"NewYork", "N62"},    {"New York ", "N62"}, {"Io", "I"},         {"Saint Paul", "S531"},
        {"St Paul", "S314"},   {"Columbis", "C451"}, {"Santa Fe", "S531"}, {"", ""},
        {"St. Paul", "S314"},  {"Bismarck", "B756"}, {"Bismark", "B756"},
        {"  ohio", "O"},       // leading non-letters are skipped, the letter upper-cased
        {"Szz", "S7"},         // a run of equal letters is coded once
        {"Cxs", "C27"},        // S has a code of its own, apart from X
        {"Hel", "H4"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(key_of(c.text), c.key) << '"' << c.text << '"';
}

TEST(SharedWords, Cases) {
    EXPECT_EQ(shared_words("Saint Pual", "Saint Paul"), 1);
    EXPECT_EQ(shared_words("saint paul", "Saint Paul"), 2);
    EXPECT_EQ(shared_words("Saint Pual", "Santa Fe"), 0);
    EXPECT_EQ(shared_words("Santo  Fe", "Santa Fe"), 1);
    EXPECT_EQ(shared_words("Columbis", "Columbus"), 0);
    EXPECT_EQ(shared_words("Fe Fe", "Santa Fe"), 2);  // each typed word counts
    EXPECT_EQ(shared_words("", "Santa Fe"), 0);
}

TEST(LetterCode, Table) {
    const char* groups[] = {"BFPV", "CGJKQX", "DT", "L", "MN", "R", "SZ"};
    for (int g = 0; g < 7; ++g)
        for (const char* p = groups[g]; *p; ++p) {
            EXPECT_EQ(letter_code(*p), '1' + g) << *p;
            EXPECT_EQ(letter_code(static_cast<char>(*p - 'A' + 'a')), '1' + g) << *p;
        }
    for (char c : std::string("AEIOUHWY 1-'")) EXPECT_EQ(letter_code(c), 0) << c;
}

TEST(NamesEqual, Cases) {
    // clang-format off
    struct Case {
        const char* text;
        const char* name;
        int n;
        bool equal;
    } cases[] = {
        {"new york", "New York", 8, true},
        {"NEW YORK", "New York", 8, true},
        {"New York", "New York", 8, true},
        {"New York ", "New York", 9, false},  // the trailing space is part of the answer
        {"New Yorkshire", "New York", 8, true},  // characters after the first n do not count
        {"New", "New York", 3, false},
        {"", "Ohio", 0, false},
        {"ST PAUL", "St Paul", 7, true},
        {"St-Paul", "St Paul", 7, false},      // only letters are folded
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(names_equal(c.text, c.name, c.n), c.equal) << c.text;
}

TEST(IsHelp, Cases) {
    EXPECT_TRUE(is_help("HELP"));
    EXPECT_TRUE(is_help("help"));
    EXPECT_TRUE(is_help("Helpful"));
    EXPECT_TRUE(is_help("hElP me"));
    EXPECT_FALSE(is_help("Hel"));
    EXPECT_FALSE(is_help(""));
    EXPECT_FALSE(is_help(" help"));
}

// resolve_answer on a fresh machine with the given replies typed.
struct Resolved {
    int result;
    std::vector<std::string> events;
};

Resolved resolve(const char* answer, int mode, const std::string& keys) {
    game_machine(keys);
    capital_mode = static_cast<int16_t>(mode);
    fill_current_names(mode);
    compute_name_keys();
    Resolved r{resolve_answer(answer, static_cast<int>(std::strlen(answer))), {}};
    r.events = events();
    return r;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    for (const std::string& e : list)
        if (e == item) return true;
    return false;
}

TEST(ResolveAnswer, Cases) {
    struct Case {
        const char* answer;
        int mode;
        const char* keys;
        const char* offered;  // nullptr: no question
        const char* result;   // nullptr: no match
    } cases[] = {
        {"new york", 0, "", nullptr, "New York"},
        {"NEW YORK", 0, "", nullptr, "New York"},
        {"New York", 0, "", nullptr, "New York"},
        {"New York ", 0, "y", "New York", "New York"},
        {"NewYork", 0, "y", "New York", "New York"},
        {"Tenesee", 0, "Y", "Tennessee", "Tennessee"},
        {"Virgina", 0, "y", "Virginia", "Virginia"},
        {"Arkansaw", 0, "y", "Arkansas", "Arkansas"},
        {"Kansas City", 0, "y", "Kansas", "Kansas"},
        {"Io", 0, "y", "Iowa", "Iowa"},
        {"Io", 0, "n", "Iowa", nullptr},
        {"Io", 0, "N", "Iowa", nullptr},
        {"Columbis", 1, "y", "Columbus", "Columbus"},
        // The capitals spelt anew: the atlas's spelling, the old one and
        // "Saint Paul" are taken as they are; near misses lead to the new one.
        {"st paul", 1, "", nullptr, "St. Paul"},
        {"Saint Paul", 1, "", nullptr, "St. Paul"},
        {"SAINT PAUL", 1, "", nullptr, "St. Paul"},
        {"Saint Pual", 1, "y", "St. Paul", "St. Paul"},
        {"St Pual", 1, "y", "St. Paul", "St. Paul"},
        {"Bismarck", 1, "", nullptr, "Bismarck"},
        {"bismark", 1, "", nullptr, "Bismarck"},
        {"Bismarc", 1, "y", "Bismarck", "Bismarck"},
        {"Santa Fe", 1, "", nullptr, "Santa Fe"},
        {"Sante Fe", 1, "", nullptr, "Santa Fe"},
        {"Santa Fay", 1, "y", "Santa Fe", "Santa Fe"},
        {"Santo Fe", 1, "y", "Santa Fe", "Santa Fe"},
        // The old spellings are capitals' names only: not states.
        {"Saint Paul", 0, "", nullptr, nullptr},
        {"Bismark", 0, "", nullptr, nullptr},
        {"Hel", 0, "", nullptr, nullptr},
        {"Texass", 0, "{Esc}x{Up}y", "Texas", "Texas"},
        {"", 0, "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("answer \"") + c.answer + "\" keys " + c.keys);
        Resolved r = resolve(c.answer, c.mode, c.keys);
        int expected = no_match;
        if (c.result) {
            for (int s = 0; s < state_count; ++s)
                if (std::strcmp(current_names[s], c.result) == 0) expected = s;
        }
        EXPECT_EQ(r.result, expected);
        std::string refusal =
            text_event(0, 23, 3, 0, std::string(c.answer) + " isn't a " + (c.mode ? "capital" : "state") + "!");
        bool exact = c.result && !c.offered;
        EXPECT_EQ(contains(r.events, refusal), !exact);
        if (c.offered) {
            EXPECT_TRUE(
                contains(r.events, text_event(0, 24, 3, 0, std::string("Do you mean ") + c.offered + " (y/n) ? ")));
            // The question is taken off once it is answered.
            EXPECT_EQ(r.events.back(), "clear 24");
        } else {
            for (const std::string& e : r.events) EXPECT_EQ(e.find("Do you mean"), std::string::npos) << e;
        }
    }
}

TEST(ResolveAnswer, OtherKeysAtTheQuestionBlipAndKeepWaiting) {
    Resolved r = resolve("Texass", 0, "{Esc}1y");
    EXPECT_EQ(r.result, game_test::state_number("Texas"));
    int blips = 0;
    for (const std::string& e : r.events)
        if (e.rfind(std::string("tune ") + pc::quoted(blip_tune), 0) == 0) ++blips;
    EXPECT_EQ(blips, 2);
}

TEST(ResolveAnswer, ExactMatchDrawsNothing) {
    Resolved r = resolve("ohio", 0, "");
    EXPECT_EQ(r.result, game_test::state_number("Ohio"));
    EXPECT_TRUE(r.events.empty());
}

// read_answer with the keys typed; the entry text and the result.
struct Typed {
    int16_t result;
    std::string text;
    int blips;
};

Typed type(const std::string& keys) {
    game_machine(keys);
    Typed t{read_answer(), entry_text, 0};
    for (const std::string& e : events())
        if (e.rfind(std::string("tune ") + pc::quoted(blip_tune), 0) == 0) ++t.blips;
    return t;
}

TEST(ReadAnswer, Cases) {
    // clang-format off
    struct Case {
        const char* keys;
        int16_t result;
        const char* text;
        int blips;
    } cases[] = {
        {"New York {Enter}", 9, "New York ", 0},
        {"abc{Bksp}d{Enter}", 3, "abd", 0},
        {"{Bksp}Utah{Enter}", 4, "Utah", 0},       // Backspace on an empty entry is ignored
        {" Ohio{Enter}", 4, "Ohio", 0},             // a leading space is not kept
        {"Io1wa{Enter}", 4, "Iowa", 1},             // digits are refused
        {"Io{Up}wa{Enter}", 4, "Iowa", 1},          // and extended keys
        {"st. paul{Enter}", 7, "st paul", 1},
        {"{Enter}", 0, "", 0},
        {"Ohio{Esc}", answer_leave, "Ohio", 0},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ{Enter}", 24, "ABCDEFGHIJKLMNOPQRSTUVWX", 2},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY{Bksp}Z{Enter}", 24, "ABCDEFGHIJKLMNOPQRSTUVWZ", 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        Typed t = type(c.keys);
        EXPECT_EQ(t.result, c.result) << c.keys;
        EXPECT_EQ(t.text, c.text) << c.keys;
        EXPECT_EQ(t.blips, c.blips) << c.keys;
    }
}

TEST(ReadAnswer, EchoesAtTheEntryCursorOnRow24) {
    game_machine(" ab{Bksp}c{Enter}");
    read_answer();
    // The leading space stays on the screen, so the letters start in column 1.
    std::vector<std::string> texts = events_of("text");
    std::vector<std::string> expected = {text_event(0, 24, 3, 0, " "), text_event(1, 24, 3, 0, "a"),
                                         text_event(2, 24, 3, 0, "b"), text_event(2, 24, 3, 0, " "),
                                         text_event(2, 24, 3, 0, "c")};
    EXPECT_EQ(texts, expected);
}

}  // namespace
