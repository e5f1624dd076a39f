// SPDX-License-Identifier: GPL-2.0-or-later
// The audio callback as the machine's timer and its speaker.
#ifdef KORV_HAVE_SDL
#include "hosts/sdl/speaker_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pc/host.h"
#include "pc/timer.h"

namespace {

using sdl_host::SpeakerOutput;

class SpeakerOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::set_host(nullptr);
        pc::reset_machine();
    }
    static void speaker(uint32_t divisor, bool on) {
        pc::port_out(0x43, 0xB6);
        pc::port_out(0x42, static_cast<uint8_t>(divisor & 0xFF));
        pc::port_out(0x42, static_cast<uint8_t>(divisor >> 8));
        pc::port_out(0x61, on ? 3 : 0);
    }
    // `seconds` of sound in the callback's blocks.
    static std::vector<float> play(SpeakerOutput& out, double seconds) {
        std::vector<float> samples(static_cast<size_t>(seconds * SpeakerOutput::sample_rate));
        for (size_t i = 0; i < samples.size(); i += SpeakerOutput::buffer_samples)
            out.fill(samples.data() + i,
                     static_cast<int>(std::min<size_t>(SpeakerOutput::buffer_samples, samples.size() - i)));
        return samples;
    }
    static int rising_crossings(const std::vector<float>& s, size_t from) {
        int n = 0;
        for (size_t i = from + 1; i < s.size(); ++i)
            if (s[i - 1] < 0 && s[i] >= 0) ++n;
        return n;
    }
};

TEST_F(SpeakerOutputTest, TheTimerRunsExactlyWithTheSamples) {
    auto out = SpeakerOutput::without_device(50, false);
    play(*out, 10.0);
    // Ten seconds of samples are ten seconds of PIT clocks (to the clock),
    // and the BIOS tick went on at 18.2 a second.
    EXPECT_NEAR(static_cast<double>(pc::timer_clock()), 10.0 * pc::pit_hz, 1.0);
    EXPECT_EQ(pc::bios_tick_count(), 182u);
}

TEST_F(SpeakerOutputTest, AToneSoundsAtItsPitch) {
    auto out = SpeakerOutput::without_device(50, false);
    speaker(pc::pit_hz / 1000, true);
    std::vector<float> s = play(*out, 1.0);
    EXPECT_NEAR(rising_crossings(s, 480), 990, 3);  // 1000 Hz after the first 10 ms
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.15f);
    EXPECT_LT(peak, 0.6f);
    // Once the gate is off it falls silent.
    speaker(pc::pit_hz / 1000, false);
    std::vector<float> after = play(*out, 0.5);
    for (size_t i = 4800; i < after.size(); ++i) ASSERT_LT(std::fabs(after[i]), 1e-3f) << i;
}

TEST_F(SpeakerOutputTest, MuteSilencesButTheTimerRuns) {
    auto out = SpeakerOutput::without_device(50, true);
    speaker(pc::pit_hz / 440, true);
    std::vector<float> s = play(*out, 1.0);
    for (float v : s) ASSERT_EQ(v, 0.0f);
    EXPECT_NEAR(static_cast<double>(pc::timer_clock()), pc::pit_hz, 1.0);
    EXPECT_TRUE(pc::speaker_events().empty());  // taken as they come, never piling up
}

// After a stretch of silence the device is paused while the timer goes on
// elsewhere; a tone then resumes it, and is heard from the first samples the
// device plays, as late as on a running device, for its whole length.
TEST_F(SpeakerOutputTest, PausedAfterSilenceAndTheNextToneOnTime) {
    auto out = SpeakerOutput::without_device(50, false);
    speaker(pc::pit_hz / 1000, true);
    play(*out, 0.5);
    EXPECT_FALSE(out->pause_or_resume()) << "sounding";
    speaker(pc::pit_hz / 1000, false);
    play(*out, SpeakerOutput::pause_after_seconds - 0.1);
    EXPECT_FALSE(out->pause_or_resume()) << "not silent long enough";
    play(*out, 0.2);
    ASSERT_TRUE(out->pause_or_resume());
    EXPECT_TRUE(out->pause_or_resume()) << "stays paused while nothing sounds";

    pc::run_timer(pc::pit_hz / 3);  // the host runs the timer meanwhile
    speaker(pc::pit_hz / 1000, true);
    pc::run_timer(pc::pit_hz / 200);  // the host's clock ran on a little before the wait
    EXPECT_FALSE(out->pause_or_resume());
    std::vector<float> s = play(*out, 0.25);
    size_t first = 0;
    while (first < s.size() && std::fabs(s[first]) < 1e-3f) ++first;
    // The step's half-width and the ramp's first samples: well within a millisecond.
    EXPECT_LE(first, static_cast<size_t>(host::SpeakerSynth::latency_samples + 24));
    EXPECT_NEAR(rising_crossings(s, 480), 240, 3);  // 1000 Hz from 10 ms on
}

// A tune holding the timer keeps the device playing, even through its rests.
TEST_F(SpeakerOutputTest, NoPauseWhileATuneHoldsTheTimer) {
    auto out = SpeakerOutput::without_device(50, false);
    pc::set_timer_vector([] { pc::end_of_interrupt(); });
    play(*out, SpeakerOutput::pause_after_seconds + 1);
    EXPECT_FALSE(out->pause_or_resume());
    pc::set_timer_vector(pc::rom_timer_routine);
    EXPECT_TRUE(out->pause_or_resume());
}

TEST_F(SpeakerOutputTest, VolumeScale) {
    EXPECT_DOUBLE_EQ(sdl_host::peak_for_volume(0), 0.0);
    EXPECT_DOUBLE_EQ(sdl_host::peak_for_volume(50), 0.3);
    EXPECT_DOUBLE_EQ(sdl_host::peak_for_volume(100), 0.6);
    EXPECT_DOUBLE_EQ(sdl_host::peak_for_volume(250), 0.6);
}

}  // namespace
#endif
