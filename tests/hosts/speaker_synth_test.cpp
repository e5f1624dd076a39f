// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker synthesizer the hosts play through: pitch, silence, streaming
// and soft note edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "hosts/common/speaker_synth.h"

namespace {

constexpr uint32_t rate = 44100;
constexpr uint64_t on_clock = pc::pit_hz / 10;  // 0.1 s in
constexpr uint64_t off_clock = pc::pit_hz / 2;  // 0.5 s in

// One tone from 0.1 s to 0.5 s, rendered for 0.7 s in pieces of `piece` samples.
std::vector<float> render_tone(uint32_t divisor, size_t piece = 512) {
    host::SpeakerSynthSettings settings;
    settings.sample_rate = rate;
    host::SpeakerSynth synth(settings, 0);
    synth.change(on_clock, pc::SpeakerState{true, divisor});
    synth.change(off_clock, pc::SpeakerState{false, divisor});
    std::vector<float> out(rate * 7 / 10 + host::SpeakerSynth::latency_samples);
    for (size_t at = 0; at < out.size(); at += piece) synth.render(out.data() + at, std::min(piece, out.size() - at));
    out.erase(out.begin(), out.begin() + host::SpeakerSynth::latency_samples);
    return out;
}

size_t sample_at(uint64_t clock) { return static_cast<size_t>(clock * rate / pc::pit_hz); }

double peak(const std::vector<float>& s, size_t from, size_t to) {
    double m = 0;
    for (size_t i = from; i < to; ++i) m = std::max(m, std::fabs(double{s[i]}));
    return m;
}

double largest_step(const std::vector<float>& s, size_t from, size_t to) {
    double m = 0;
    for (size_t i = from + 1; i < to; ++i) m = std::max(m, std::fabs(double{s[i]} - s[i - 1]));
    return m;
}

// Frequency from the rising zero crossings (interpolated) between two samples.
double measured_frequency(const std::vector<float>& s, size_t from, size_t to) {
    std::vector<double> crossings;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) crossings.push_back(i - 1 + s[i - 1] / (s[i - 1] - s[i]));
    if (crossings.size() < 2) return 0;
    return (crossings.size() - 1) * double{rate} / (crossings.back() - crossings.front());
}

TEST(SpeakerSynth, PitchIsTheTimersSquareWave) {
    for (uint32_t divisor : {6088u, 2280u, 1193u, 285u, 65536u}) {
        std::vector<float> s = render_tone(divisor);
        double wanted = double{pc::pit_hz} / divisor;
        double got = measured_frequency(s, sample_at(on_clock) + 2000, sample_at(off_clock) - 200);
        EXPECT_NEAR(got, wanted, wanted * 0.001) << divisor;
        EXPECT_GT(peak(s, sample_at(on_clock) + 2000, sample_at(off_clock)), 0.2) << divisor;
        EXPECT_LT(peak(s, 0, sample_at(on_clock)), 1e-6) << divisor;
        // Silence again after the release and the high-pass have settled.
        EXPECT_LT(peak(s, sample_at(off_clock) + rate / 20, s.size()), 2e-3) << divisor;
    }
}

// A "rest" of the logo's note sequence: 33 kHz, above what the rate can carry.
TEST(SpeakerSynth, ToneAboveNyquistIsSilent) {
    std::vector<float> s = render_tone(36);
    EXPECT_LT(peak(s, 0, s.size()), 1e-3);
}

// Hosts render in whatever pieces their audio device asks for.
TEST(SpeakerSynth, PiecesDoNotChangeTheSound) {
    std::vector<float> whole = render_tone(1810, 100000);
    for (size_t piece : {1u, 7u, 256u, 1000u}) EXPECT_EQ(render_tone(1810, piece), whole) << piece;
}

// The gate ramps: the first half millisecond of a note and the last of its
// release move by much less than the wave's own edges do.
TEST(SpeakerSynth, NoteEdgesAreSoft) {
    for (uint32_t divisor : {6088u, 1193u}) {
        std::vector<float> s = render_tone(divisor);
        double steady = largest_step(s, sample_at(on_clock) + 2000, sample_at(off_clock));
        size_t on = sample_at(on_clock), off = sample_at(off_clock), half_ms = rate / 2000;
        EXPECT_LT(largest_step(s, on - 2, on + half_ms), 0.15 * steady) << divisor;
        EXPECT_LT(largest_step(s, off + 2 * half_ms, off + 4 * half_ms), 0.35 * steady) << divisor;
    }
}

}  // namespace
