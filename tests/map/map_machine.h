// SPDX-License-Identifier: GPL-2.0-or-later
// A fresh headless machine for the map and journey tests, on a master disk:
// either small maps made here (every state a 5 x 5 block of colour 1 at its
// points, which is all the drawing code needs to be checked), or the bundled
// maps of data/master.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "journey_clock/journey_clock.h"
#include "map/map_drawing.h"
#include "map/map_state.h"
#include "pc/dos_files.h"
#include "pc/host.h"
#include "pc/machine_reset.h"
#include "pc/trace.h"
#include "pc/video.h"
#include "screen/disks.h"
#include "screen/display.h"
#include "screen/text.h"
#include "sound/tune_player.h"
#include "states/geography.h"
#include "states/random_choices.h"
#include "states/settings.h"
#include "tests/support/files.h"
#include "tests/support/fresh_machine.h"
#include "tests/support/program_rules.h"
#include "tests/support/transcript.h"
#include "tests/support/watching_host.h"

namespace map_test {

namespace fs = std::filesystem;

using test_support::read_bytes;
using test_support::write_bytes;

// A plain image with every pixel in one colour.
inline std::vector<uint8_t> plain_image(int width, int height, uint8_t fill) {
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(width),
                                  static_cast<uint8_t>(width >> 8),
                                  static_cast<uint8_t>(height),
                                  static_cast<uint8_t>(height >> 8),
                                  0,
                                  0};
    bytes.insert(bytes.end(), static_cast<size_t>(width / 4 * height), fill);
    return bytes;
}

// Pixel colour of a plain image held in bytes.
inline int image_pixel(const std::vector<uint8_t>& image, int x, int y) {
    int width = image[0] | (image[1] << 8);
    uint8_t byte = image[6 + static_cast<size_t>(y) * (width / 4) + static_cast<size_t>(x / 4)];
    return (byte >> (6 - 2 * (x % 4))) & 3;
}

inline void set_image_pixel(std::vector<uint8_t>& image, int x, int y, int colour) {
    int width = image[0] | (image[1] << 8);
    uint8_t& byte = image[6 + static_cast<size_t>(y) * (width / 4) + static_cast<size_t>(x / 4)];
    int shift = 6 - 2 * (x % 4);
    byte = static_cast<uint8_t>((byte & ~(3 << shift)) | (colour << shift));
}

// A map of 5 x 5 blocks of colour 1 on colour 0, one at each state's point
// on that map (its label point at home, else its other-map point). No two
// blocks touch: the closest points lie 6 pixels apart.
inline std::vector<uint8_t> block_map(int map) {
    std::vector<uint8_t> image = plain_image(320, 200, 0x00);
    for (int s = 0; s < state_count; ++s) {
        Point p = on_west_map[s] == map ? label_points[s] : other_map_points[s];
        if (p.x <= 0) continue;
        for (int y = p.y - 2; y <= p.y + 2; ++y)
            for (int x = p.x - 2; x <= p.x + 2; ++x)
                if (x >= 0 && x < 320 && y >= 0 && y < 200) set_image_pixel(image, x, y, 1);
    }
    return image;
}

// The car mark and compass of the small disk: patterns that are easy to find.
inline std::vector<uint8_t> block_car() {
    std::vector<uint8_t> car = plain_image(8, 4, 0);
    const uint8_t rows[8] = {0x3F, 0xFC, 0xFF, 0xFF, 0xCF, 0xF3, 0x30, 0x0C};
    std::memcpy(car.data() + 6, rows, 8);
    return car;
}

inline std::vector<uint8_t> block_compass() {
    std::vector<uint8_t> compass = plain_image(16, 8, 0);
    for (int i = 0; i < 32; ++i) compass[6 + static_cast<size_t>(i)] = static_cast<uint8_t>(0x1B + 37 * i);
    return compass;
}

// A master disk of block maps in a directory of the build tree.
inline fs::path block_disk() {
    // One directory per test process: ctest runs tests side by side.
    fs::path dir = fs::path(KORV_BINARY_DIR) / "map_test_disk" / std::to_string(getpid());
    fs::create_directories(dir);
    write_bytes(dir / "krv48", block_map(main_map));
    write_bytes(dir / "west.map", block_map(west_map));
    write_bytes(dir / "auto", block_car());
    write_bytes(dir / "nsew.pic", block_compass());
    return dir;
}

// The bundled master disk, and the picture disk beside it.
inline fs::path bundled_master() { return fs::path(KORV_SOURCE_DIR) / "data" / "master"; }
inline fs::path bundled_pictures() { return fs::path(KORV_SOURCE_DIR) / "data" / "pictures"; }
inline bool bundled_maps_present() {
    return fs::exists(bundled_master() / "krv48") && fs::exists(bundled_master() / "west.map") &&
           fs::exists(bundled_master() / "auto") && fs::exists(bundled_master() / "nsew.pic");
}

// Starts a fresh machine in the directory with the game's globals as at the
// start of the program, the car mark loaded, graphics on and an empty transcript.
inline headless::HeadlessHost& map_machine(const fs::path& dir, const std::string& keys = "") {
    std::error_code entered;
    fs::current_path(dir, entered);
    if (entered) ADD_FAILURE() << "cannot enter " << dir;
    headless::HeadlessHost& host = test_support::fresh_machine(keys, game_rules);
    sound_on = 1;
    timer_on = 1;
    capital_mode = 0;
    fill_current_names(0);
    std::string car = read_bytes(dir / "auto");
    std::memcpy(car_mark, car.data(), std::min(car.size(), sizeof car_mark));
    std::string compass = read_bytes(dir / "nsew.pic");
    reset_map_state();
    std::memcpy(compass_image, compass.data(), std::min(compass.size(), sizeof compass_image));
    set_graphics_mode(0);
    pc::trace_lines().clear();
    return host;
}

using test_support::events;
using test_support::events_of;

using test_support::count_prefix;
using test_support::starts_with;

// Where the first event with this prefix stands at or after `from`; -1 when none.
inline int find_event(const std::vector<std::string>& list, const std::string& prefix, int from = 0) {
    for (int i = from; i < static_cast<int>(list.size()); ++i)
        if (starts_with(list[static_cast<size_t>(i)], prefix)) return i;
    return -1;
}

// The events holding these prefixes, in this order (others may come between).
inline ::testing::AssertionResult in_order(const std::vector<std::string>& list,
                                           const std::vector<std::string>& prefixes) {
    int at = 0;
    for (const std::string& p : prefixes) {
        at = find_event(list, p, at);
        if (at < 0) return ::testing::AssertionFailure() << "missing, or out of order: " << p;
        ++at;
    }
    return ::testing::AssertionSuccess();
}

using test_support::text_event;

inline int pixel(int x, int y) { return pc::bios_read_pixel(x, y); }
inline int pixel(Point p) { return pc::bios_read_pixel(p.x, p.y); }

// How many pixels of the screen have this colour.
inline int count_colour(int colour) {
    int n = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) n += pixel(x, y) == colour ? 1 : 0;
    return n;
}

// The graphics screen's pixels, row by row.
inline std::vector<uint8_t> screen_pixels() {
    std::vector<uint8_t> out(320 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) out[static_cast<size_t>(y * 320 + x)] = static_cast<uint8_t>(pixel(x, y));
    return out;
}

// True when the screen bytes at (x, y) hold the rows of the image (x a multiple of 4).
inline bool image_at(int x, int y, const uint8_t* image) {
    int width = image[0] | (image[1] << 8), height = image[2] | (image[3] << 8);
    const uint8_t* frame = pc::frame_buffer();
    for (int r = 0; r < height; ++r) {
        int row = y + r;
        const uint8_t* line = frame + (row % 2 ? 8192 : 0) + 80 * (row / 2) + x / 4;
        if (std::memcmp(line, image + 6 + r * (width / 4), static_cast<size_t>(width / 4)) != 0) return false;
    }
    return true;
}

using test_support::WatchingHost;

// True when the 8 x 4 area at p shows the car mark drawn by exclusive-or
// over what `before` held there.
inline bool car_flashed_at(Point p, const std::vector<uint8_t>& before) {
    const uint8_t* frame = pc::frame_buffer();
    for (int r = 0; r < 4; ++r) {
        int row = p.y + r;
        size_t at = static_cast<size_t>((row % 2 ? 8192 : 0) + 80 * (row / 2) + p.x / 4);
        for (int b = 0; b < 2; ++b)
            if (frame[at + b] != (before[at + b] ^ car_mark[6 + r * 2 + b])) return false;
    }
    return true;
}

// The points among `candidates` at which the car flashed while `action` ran, in order.
template <typename F>
inline std::vector<Point> flashes_during(const std::vector<Point>& candidates, F action) {
    std::vector<uint8_t> before(pc::frame_buffer(), pc::frame_buffer() + pc::frame_buffer_size);
    std::vector<Point> seen;
    {
        WatchingHost watcher(pc::host(), [&] {
            for (Point p : candidates)
                if (car_flashed_at(p, before) && (seen.empty() || !(seen.back() == p))) seen.push_back(p);
        });
        action();
    }
    return seen;
}

// A random state for which the next random_below(n) gives `wanted` without
// a reseed from the clock.
inline void arrange_random(int wanted, int n) {
    for (int seed = -32766; seed <= 32766; ++seed) {
        int16_t v = static_cast<int16_t>(seed * 25173 + 13849);
        int r = v % n;
        if ((r < 0 ? -r : r) == wanted) {
            random_seed = static_cast<int16_t>(seed);
            random_calls = 0;
            return;
        }
    }
    ADD_FAILURE() << "no seed gives " << wanted;
}

// Runs a procedure until it returns or the key script is used up.
template <typename F>
inline bool run_until_keys_end(F f) {
    try {
        f();
        return true;
    } catch (const pc::ProgramEnded&) {
        return false;
    }
}

}  // namespace map_test
