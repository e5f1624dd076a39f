// SPDX-License-Identifier: GPL-2.0-or-later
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
    map_machine(bundled_master(), keys);
    // One directory per test process: ctest runs tests side by side.
    fs::path disk = fs::path(KORV_BINARY_DIR) / "journey_picture_disk" / std::to_string(getpid());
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
                    const std::vector<std::string>& pictures = {}, int timer = 1) {
    journey_machine(keys, pictures);
    timer_on = static_cast<int16_t>(timer);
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

inline const std::string question = text_event(0, 23, 3, 0, "Which state comes next?           ");
inline const std::string capital_question = text_event(0, 23, 3, 0, "Which capital comes next?           ");
inline const std::string press_any_key = text_event(0, 24, 3, 0, "Press any key to continue");

}  // namespace journey_test

namespace journey_test {
// Prints the transcript when KORV_DUMP is set (for reading a scenario by hand).
inline void dump_events() {
    if (!std::getenv("KORV_DUMP")) return;
    for (const std::string& line : pc::trace_lines()) std::printf("%s\n", line.c_str());
}
}  // namespace journey_test

namespace journey_test {

// The map picture as the file holds it: no roads, nothing painted.
inline std::vector<uint8_t> map_picture(int map) {
    std::string bytes = read_bytes(bundled_master() / (map == west_map ? west_map_file : main_map_file));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The screen as it was before the car mark was drawn: the car's saved
// background put back into a copy of the screen's pixels.
inline std::vector<uint8_t> screen_without_car() {
    std::vector<uint8_t> screen = screen_pixels();
    int x0 = car_position.x & ~3;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c) {
            int x = x0 + c, y = car_position.y + r;
            if (x < 0 || x >= 320 || y < 0 || y >= 200) continue;
            uint8_t byte = car_background[6 + r * 2 + c / 4];
            screen[static_cast<size_t>(y * 320 + x)] = static_cast<uint8_t>((byte >> (6 - 2 * (c % 4))) & 3);
        }
    return screen;
}

// Checks that the state around `seed` is painted on `screen`: colour 3
// shows near the seed, and every pixel of the picture's colour-1 area of the
// seed that can be reached from there without crossing a road (colour 2)
// is colour 3. Roads drawn over the state only hide pixels, and pieces of it
// that roads cut off before it was painted are not looked at.
inline ::testing::AssertionResult painted_around(const std::vector<uint8_t>& picture, Point seed,
                                                 const std::vector<uint8_t>& screen) {
    if (image_pixel(picture, seed.x, seed.y) != 1)
        return ::testing::AssertionFailure() << "(" << seed.x << ", " << seed.y << ") is not inside a state";
    auto on_screen = [](int x, int y) { return x >= 0 && x < 320 && y >= 0 && y < 200; };
    auto at = [&](int x, int y) { return screen[static_cast<size_t>(y * 320 + x)]; };
    std::vector<uint8_t> in_state(320 * 200, 0);
    std::vector<int> stack = {seed.y * 320 + seed.x};
    in_state[static_cast<size_t>(stack[0])] = 1;
    while (!stack.empty()) {
        int i = stack.back();
        stack.pop_back();
        int x = i % 320, y = i / 320;
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : next) {
            if (!on_screen(n[0], n[1])) continue;
            size_t j = static_cast<size_t>(n[1] * 320 + n[0]);
            if (!in_state[j] && image_pixel(picture, n[0], n[1]) == 1) {
                in_state[j] = 1;
                stack.push_back(static_cast<int>(j));
            }
        }
    }
    std::vector<uint8_t> seen(320 * 200, 0);
    for (int y = seed.y - 3; y <= seed.y + 3; ++y)
        for (int x = seed.x - 3; x <= seed.x + 3; ++x)
            if (on_screen(x, y) && in_state[static_cast<size_t>(y * 320 + x)] && at(x, y) == 3) {
                seen[static_cast<size_t>(y * 320 + x)] = 1;
                stack.push_back(y * 320 + x);
            }
    if (stack.empty()) return ::testing::AssertionFailure() << "nothing painted near the seed";
    int checked = 0;
    while (!stack.empty()) {
        int i = stack.back();
        stack.pop_back();
        int x = i % 320, y = i / 320;
        if (at(x, y) != 3)
            return ::testing::AssertionFailure() << "(" << x << ", " << y << ") has colour " << int(at(x, y));
        ++checked;
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : next) {
            if (!on_screen(n[0], n[1])) continue;
            size_t j = static_cast<size_t>(n[1] * 320 + n[0]);
            if (in_state[j] && !seen[j] && at(n[0], n[1]) != 2) {
                seen[j] = 1;
                stack.push_back(static_cast<int>(j));
            }
        }
    }
    return ::testing::AssertionSuccess() << checked << " pixels painted";
}

}  // namespace journey_test
