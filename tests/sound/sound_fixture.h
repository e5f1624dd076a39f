// SPDX-License-Identifier: GPL-2.0-or-later
// A fresh virtual PC for each sound test, with the transcript kept in memory,
// and a way to read the tone list as the interpreter left it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "pc/timer.h"
#include "pc/trace.h"
#include "sound/tune_playback.h"
#include "sound/tune_player.h"

namespace sound_test {

using Entries = std::vector<std::pair<int, int>>;  // (divisor, ticks)

constexpr uint64_t tick_clocks = 16384;

// The list from entry 0 up to and including the end entry.
inline Entries tone_list_entries() {
    Entries out;
    for (int i = 0; i < tone_list_size; ++i) {
        out.emplace_back(tone_list[i].divisor, tone_list[i].ticks);
        if (tone_list[i].divisor == end_divisor) break;
    }
    return out;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        stop_tune();  // a tune left over from the test before belongs to the old machine
        headless::Options options;
        options.embedded = true;
        options.transcript_in_memory = true;
        options.keep_speaker_events = true;
        machine = &headless::start(options);
        sound_on = 1;
    }
    void TearDown() override { stop_tune(); }

    // Transcript lines without their time stamps.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const std::string& line : pc::trace_lines()) out.push_back(line.substr(line.find(' ') + 1));
        return out;
    }

    headless::HeadlessHost* machine = nullptr;
};

}  // namespace sound_test
