// SPDX-License-Identifier: GPL-2.0-or-later
// The PC speaker made audible: turns the speaker's state changes, stamped in
// PIT clocks, into audio samples, streaming. Used by the SDL host for live
// audio and by korvtool for WAV files, so both sound the same.
//
// The speaker is a square wave of 1193182 / divisor Hz while its gate is on
// (high for ceil(d/2) clocks, low for floor(d/2), as timer mode 3 does; a new
// divisor takes effect at the next edge). Each edge is placed at its exact
// fractional sample position as a band-limited (windowed-sinc) step, so high
// notes do not alias. Gate on and off ramp the amplitude over a millisecond
// or two, so a note starts and ends without a click; a gentle high-pass takes
// out the square wave's DC and a low-pass rounds off the harsh top, roughly
// as a small speaker in a PC case would. Tones above the sample rate's
// Nyquist limit (the logo's "rests") are silent.
//
// Streaming use (a host's audio callback): the samples lag the speaker by
// latency_samples, so that the band-limited steps can reach back before an
// edge. To render `count` samples, first give every change up to
// clock_needed(count) (run the timer that far, then pass the new
// pc::speaker_events() to change()), then call render().
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "pc/timer.h"

namespace host {

// The two filters of the speaker, written once: the synthesizer's defaults,
// and what the web host hands to the page's Web Audio filters at start-up.
inline constexpr double speaker_high_pass_hz = 30;
inline constexpr double speaker_low_pass_hz = 5000;
inline constexpr double speaker_low_pass_limit = 0.4;  // the low-pass lies at most this far up the sample rate

struct SpeakerSynthSettings {
    uint32_t sample_rate = 44100;
    double volume = 0.3;  // peak of the square wave, full scale 1
    double high_pass_hz = speaker_high_pass_hz;
    double low_pass_hz = speaker_low_pass_hz;  // at most speaker_low_pass_limit x the sample rate
    double ramp_ms = 1.5;                      // amplitude ramp at gate on and off
};

class SpeakerSynth {
public:
    static constexpr int latency_samples = 16;  // the half-width of a band-limited step

    // `origin_clock`: the PIT clock at which the first sample lies (before the latency).
    explicit SpeakerSynth(const SpeakerSynthSettings& settings = {}, uint64_t origin_clock = 0);

    // The speaker's state from `clock` on. Clocks must not go backwards; a
    // change that falls in time already rendered takes effect at once.
    void change(uint64_t clock, const pc::SpeakerState& state);

    // The PIT clock up to which (exclusive) the changes must have been given
    // before the next `count` samples can be rendered.
    uint64_t clock_needed(size_t count) const;

    // The next `count` samples, in -1..1 or in 16-bit full scale.
    void render(float* out, size_t count);
    void render(int16_t* out, size_t count);

    uint64_t samples_rendered() const { return static_cast<uint64_t>(next_output_); }
    uint32_t sample_rate() const { return settings_.sample_rate; }

private:
    struct Change {
        uint64_t clock;
        pc::SpeakerState state;
    };
    struct GateChange {
        int64_t sample;  // the first sample that hears it
        bool on;
    };

    static constexpr int ring_size = 1024;     // a power of two
    static constexpr int chunk_samples = 256;  // well under ring_size - 2 x latency

    bool clock_before_sample(uint64_t clock, int64_t sample) const;
    double sample_position(uint64_t clock) const;
    uint64_t first_clock_at_or_after(int64_t sample) const;
    bool audible(uint32_t divisor) const;
    void process_until(int64_t sample_limit);
    void apply_change(const Change& c);
    void edge(uint64_t clock);
    void set_level(uint64_t clock, double level);
    void add_step(double position, double height);
    // The samples from `first` on into out.
    void emit(int64_t first, size_t count, float* out);

    SpeakerSynthSettings settings_;
    uint64_t origin_;
    std::deque<Change> changes_;
    std::deque<GateChange> gate_changes_;

    // The square wave, ahead of the output by the latency.
    bool gate_ = false;
    bool running_ = false;  // the wave goes on while the gate is on and through the release ramp
    bool high_half_ = false;
    double level_ = 0;          // the unfiltered wave's value now: -1, 0 or +1
    uint32_t divisor_ = 65536;  // the half-period in use
    uint32_t pending_divisor_ = 65536;
    uint64_t next_edge_ = UINT64_MAX;
    uint64_t stop_clock_ = UINT64_MAX;  // the end of the release ramp
    uint64_t frontier_clock_ = 0;       // changes before it are late
    int64_t processed_to_ = 0;          // every edge before this sample position is placed

    // Steps waiting to be heard: the naive level's changes and the band-limited corrections.
    std::vector<double> step_ring_, correction_ring_;
    double naive_level_ = 0;

    // The output side.
    int64_t next_output_ = 0;
    double envelope_ = 0;
    bool envelope_on_ = false;
    double envelope_step_;
    uint64_t release_clocks_;
    double high_pass_coefficient_, high_pass_in_ = 0, high_pass_out_ = 0;
    double lp_b0_, lp_b1_, lp_b2_, lp_a1_, lp_a2_;
    double lp_x1_ = 0, lp_x2_ = 0, lp_y1_ = 0, lp_y2_ = 0;
};

}  // namespace host
