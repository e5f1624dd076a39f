// Journeys played whole on the headless machine: the bundled master disk
// with its maps, a picture disk in drive B made for the test, and the game's
// preparation of a series of journeys.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/answer_matching.h"
#include "game/journeys.h"
#include "game/menu_items.h"
#include "sound/tunes.h"
#include "tests/map/map_machine.h"

namespace journey_test {

using namespace map_test;

// A packed picture of one literal item: 16 x 2 pixels in one colour.
inline std::vector<uint8_t> small_packed_picture(uint8_t fill) {
    std::vector<uint8_t> bytes = {0, 0, 6 + 8, 0, 16, 0, 2, 0, 0, 0, 7};
    bytes.insert(bytes.end(), 8, fill);
    return bytes;
}

// A fresh machine on the bundled master disk. Drive B holds a picture disk
// with the named pictures (for example "S11.pac") and nothing else.
inline void journey_machine(const std::string& keys, const std::vector<std::string>& pictures = {}) {
    ASSERT_TRUE(bundled_maps_present()) << "the bundled maps are missing from " << bundled_master();
    fresh_machine(bundled_master(), keys);
    fs::path disk = fs::path(KORV_BINARY_DIR) / "journey_picture_disk";
    fs::remove_all(disk);
    fs::create_directories(disk);
    for (const std::string& name : pictures) write_bytes(disk / name, small_packed_picture(0x55));
    pc::map_drive('B', disk.string());
    std::strcpy(picture_path, "B:");
    // The journey globals as a fresh program has them.
    leave_flag = false;
    done_flag = false;
}

// What play_journeys does before its first journey.
inline void prepare_series(int capital) {
    capital_mode = static_cast<int16_t>(capital);
    fill_current_names(capital);
    compute_name_keys();
    leave_flag = false;
}

// One journey between two chosen states, to its end or to the end of the keys.
// True when the journey ended by itself.
inline bool journey(int start, int destination, const std::string& keys, int capital = 0,
                    const std::vector<std::string>& pictures = {}) {
    journey_machine(keys, pictures);
    prepare_series(capital);
    return run_until_keys_end([&] { play_journey(start, destination); });
}

// n wrong answers that match no name, each with its key at "Press any key to continue".
inline std::string wrong_answers(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "xyz{Enter}{Space}";
    return keys;
}

inline std::string tune_event(const char* tune) { return "tune " + pc::quoted(tune); }

// The events from the first with prefix `from` (inclusive) to the next with prefix `to` (exclusive).
inline std::vector<std::string> events_between(const std::vector<std::string>& list, const std::string& from,
                                               const std::string& to) {
    int a = find_event(list, from);
    if (a < 0) return {};
    int b = find_event(list, to, a + 1);
    if (b < 0) b = static_cast<int>(list.size());
    return std::vector<std::string>(list.begin() + a, list.begin() + b);
}

inline const std::string question = text_event(0, 23, "Which state comes next?           ");
inline const std::string capital_question = text_event(0, 23, "Which capital comes next?           ");
inline const std::string press_any_key = text_event(0, 24, "Press any key to continue");

}  // namespace journey_test

namespace journey_test {
// Prints the transcript when KORV_DUMP is set (for reading a scenario by hand).
inline void dump_events() {
    if (!std::getenv("KORV_DUMP")) return;
    for (const std::string& line : pc::trace_lines()) std::printf("%s\n", line.c_str());
}
}  // namespace journey_test
