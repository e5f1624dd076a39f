// SPDX-License-Identifier: GPL-2.0-or-later
// The synchronous tone: sounds while the caller waits, timed by the clock.
#include <gtest/gtest.h>

#include "tests/sound/sound_fixture.h"

using namespace sound_test;

namespace {

using SynchronousTone = SoundTest;

TEST_F(SynchronousTone, SoundsForItsDurationAndRestoresTheGate) {
    struct Case {
        uint16_t frequency, duration;
        uint32_t divisor;  // 1193180 / frequency
    };
    const Case cases[] = {{720, 10, 1657}, {480, 75, 2485}, {19, 1, 62798}, {32767, 15, 36}};
    for (const Case& c : cases) {
        pc::port_out(0x61, 0x30);  // other bits of the port stay as they were
        pc::speaker_events().clear();
        uint64_t start = machine->now_clocks();
        tone(c.frequency, c.duration);
        uint64_t elapsed = machine->now_clocks() - start;
        uint64_t wanted = uint64_t{c.duration} * pc::pit_hz / 100;
        // Whole milliseconds of the clock: at most one short, never more than two over.
        EXPECT_GE(elapsed + pc::pit_hz / 1000, wanted) << c.frequency;
        EXPECT_LE(elapsed, wanted + pc::pit_hz / 500) << c.frequency;

        const auto& heard = pc::speaker_events();
        ASSERT_EQ(heard.size(), 2u) << c.frequency;
        EXPECT_TRUE(heard[0].state.on);
        EXPECT_EQ(heard[0].state.divisor, c.divisor);
        EXPECT_EQ(heard[0].clock, start);
        EXPECT_FALSE(heard[1].state.on);
        EXPECT_EQ(heard[1].clock, machine->now_clocks());
        EXPECT_EQ(pc::port_in(0x61), 0x30);
    }
}

TEST_F(SynchronousTone, IgnoresSoundOffAndIsInTheTranscript) {
    sound_on = 0;
    tone(720, 10);
    EXPECT_EQ(pc::speaker_events().size(), 2u);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0], "tone 720 10");
}

}  // namespace
