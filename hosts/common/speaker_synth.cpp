// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker synthesizer: a band-limited square wave with a soft gate and
// a gentle speaker filter.
#include "hosts/common/speaker_synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace host {
namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int half_width = SpeakerSynth::latency_samples;
constexpr int phases = 64;  // table points per sample
constexpr int table_points = 2 * half_width * phases + 1;

// The band-limited unit step from -half_width to +half_width samples: the
// running integral of a Blackman-windowed sinc whose cutoff lies at 0.42 of
// the sample rate, well below Nyquist, so that the window's transition band
// folds back only above hearing.
struct StepTable {
    std::array<double, table_points> value;
    StepTable() {
        constexpr double cutoff = 0.42;
        constexpr int sub = 16;  // integration steps per table point
        auto kernel = [](double t) {
            double x = 2 * cutoff * t;
            double sinc = x == 0 ? 1 : std::sin(pi * x) / (pi * x);
            double window = 0.42 + 0.5 * std::cos(pi * t / half_width) + 0.08 * std::cos(2 * pi * t / half_width);
            return 2 * cutoff * sinc * window;
        };
        double sum = 0, dt = 1.0 / (phases * sub);
        value[0] = 0;
        for (int j = 1; j < table_points; ++j) {
            for (int s = 0; s < sub; ++s) {
                double t0 = -half_width + ((j - 1) * sub + s) * dt;
                sum += 0.5 * (kernel(t0) + kernel(t0 + dt)) * dt;
            }
            value[j] = sum;
        }
        for (double& v : value) v /= sum;
    }
};

const StepTable& step_table() {
    static const StepTable table;
    return table;
}

}  // namespace

SpeakerSynth::SpeakerSynth(const SpeakerSynthSettings& settings, uint64_t origin_clock)
    : settings_(settings),
      origin_(origin_clock),
      frontier_clock_(origin_clock),
      step_ring_(ring_size, 0.0),
      correction_ring_(ring_size, 0.0) {
    step_table();
    double rate = settings_.sample_rate;
    double ramp_samples = std::max(1.0, settings_.ramp_ms * rate / 1000);
    envelope_step_ = 1 / ramp_samples;
    release_clocks_ = static_cast<uint64_t>(std::ceil((ramp_samples + 2) * pc::pit_hz / rate));

    high_pass_coefficient_ = 1 / (1 + 2 * pi * settings_.high_pass_hz / rate);

    // Second-order Butterworth low-pass.
    double f0 = std::min(settings_.low_pass_hz, speaker_low_pass_limit * rate);
    double w0 = 2 * pi * f0 / rate, alpha = std::sin(w0) / (2 * std::sqrt(0.5)), c = std::cos(w0);
    double a0 = 1 + alpha;
    lp_b0_ = (1 - c) / 2 / a0;
    lp_b1_ = (1 - c) / a0;
    lp_b2_ = lp_b0_;
    lp_a1_ = -2 * c / a0;
    lp_a2_ = (1 - alpha) / a0;
}

bool SpeakerSynth::clock_before_sample(uint64_t clock, int64_t sample) const {
    if (sample <= 0) return false;
    return (clock - origin_) * static_cast<uint64_t>(settings_.sample_rate) <
           static_cast<uint64_t>(sample) * pc::pit_hz;
}

double SpeakerSynth::sample_position(uint64_t clock) const {
    uint64_t scaled = (clock - origin_) * static_cast<uint64_t>(settings_.sample_rate);
    return static_cast<double>(scaled / pc::pit_hz) + static_cast<double>(scaled % pc::pit_hz) / pc::pit_hz;
}

uint64_t SpeakerSynth::first_clock_at_or_after(int64_t sample) const {
    if (sample <= 0) return origin_;
    uint64_t rate = settings_.sample_rate;
    return origin_ + (static_cast<uint64_t>(sample) * pc::pit_hz + rate - 1) / rate;
}

bool SpeakerSynth::audible(uint32_t divisor) const {
    // Below Nyquist; the shortest half-period is then at least one clock.
    return 2.0 * pc::pit_hz / divisor < settings_.sample_rate;
}

void SpeakerSynth::change(uint64_t clock, const pc::SpeakerState& state) {
    uint64_t earliest = changes_.empty() ? frontier_clock_ : changes_.back().clock;
    changes_.push_back(Change{std::max(clock, earliest), state});
}

uint64_t SpeakerSynth::clock_needed(size_t count) const {
    return first_clock_at_or_after(next_output_ + static_cast<int64_t>(count));
}

void SpeakerSynth::add_step(double position, double height) {
    if (height == 0) return;
    const StepTable& table = step_table();
    int64_t first_heard = static_cast<int64_t>(std::ceil(position));
    step_ring_[static_cast<uint64_t>(first_heard) & (ring_size - 1)] += height;
    int64_t base = static_cast<int64_t>(std::floor(position));
    // The step at t = k - position samples for the 2 x half_width samples k
    // around the edge: one sample further is exactly `phases` table points on,
    // at the same fraction between two of them.
    int64_t k0 = base - half_width + 1;
    double u0 = (static_cast<double>(k0) - position + half_width) * phases;
    int j0 = static_cast<int>(u0);
    double f = u0 - j0;
    for (int i = 0; i < 2 * half_width; ++i) {
        int64_t k = k0 + i;
        int j = j0 + i * phases;
        double step = j >= table_points - 1 ? 1 : table.value[j] + f * (table.value[j + 1] - table.value[j]);
        double naive = k >= first_heard ? 1 : 0;
        correction_ring_[static_cast<uint64_t>(k) & (ring_size - 1)] += height * (step - naive);
    }
}

void SpeakerSynth::set_level(uint64_t clock, double level) {
    add_step(sample_position(clock), level - level_);
    level_ = level;
}

void SpeakerSynth::edge(uint64_t clock) {
    divisor_ = pending_divisor_;
    high_half_ = !high_half_;
    set_level(clock, high_half_ ? 1 : -1);
    next_edge_ = clock + (high_half_ ? (divisor_ + 1) / 2 : divisor_ / 2);
}

void SpeakerSynth::apply_change(const Change& c) {
    pending_divisor_ = c.state.divisor;
    bool sounding = running_ && next_edge_ != UINT64_MAX;
    if (c.state.on && !gate_) {
        gate_ = true;
        stop_clock_ = UINT64_MAX;
        gate_changes_.push_back(GateChange{static_cast<int64_t>(std::ceil(sample_position(c.clock))), true});
        running_ = true;
    } else if (!c.state.on && gate_) {
        gate_ = false;
        stop_clock_ = c.clock + release_clocks_;
        gate_changes_.push_back(GateChange{static_cast<int64_t>(std::ceil(sample_position(c.clock))), false});
        return;  // the wave goes on through the release ramp
    }
    if (!running_) return;
    if (!audible(pending_divisor_)) {
        // A tone above Nyquist cannot be heard (nor reproduced): silence.
        set_level(c.clock, 0);
        next_edge_ = UINT64_MAX;
        high_half_ = false;
    } else if (!sounding) {
        // The wave starts (or comes back into hearing) on a high half-period.
        high_half_ = false;
        edge(c.clock);
    }
    // Otherwise the new divisor is taken at the next edge, as the timer does.
}

void SpeakerSynth::process_until(int64_t sample_limit) {
    for (;;) {
        uint64_t next_change = changes_.empty() ? UINT64_MAX : changes_.front().clock;
        uint64_t next_stop = running_ && !gate_ ? stop_clock_ : UINT64_MAX;
        uint64_t next_edge = running_ ? next_edge_ : UINT64_MAX;
        uint64_t t = std::min({next_change, next_stop, next_edge});
        if (t == UINT64_MAX || !clock_before_sample(t, sample_limit)) break;
        if (t == next_change) {
            apply_change(changes_.front());
            changes_.pop_front();
        } else if (t == next_stop) {
            set_level(t, 0);
            running_ = false;
            next_edge_ = UINT64_MAX;
            high_half_ = false;
        } else {
            edge(t);
        }
    }
    processed_to_ = std::max(processed_to_, sample_limit);
    frontier_clock_ = std::max(frontier_clock_, first_clock_at_or_after(sample_limit));
}

void SpeakerSynth::emit(int64_t first, size_t count, float* out) {
    // The state in locals for the loop (the compiler cannot keep members in
    // registers across the stores to out), written back at the end.
    double* steps = step_ring_.data();
    double* corrections = correction_ring_.data();
    double naive = naive_level_, envelope = envelope_, step = envelope_step_, volume = settings_.volume;
    bool on = envelope_on_;
    double hp_c = high_pass_coefficient_, hp_in = high_pass_in_, hp_out = high_pass_out_;
    double b0 = lp_b0_, b1 = lp_b1_, b2 = lp_b2_, a1 = lp_a1_, a2 = lp_a2_;
    double x1 = lp_x1_, x2 = lp_x2_, y1 = lp_y1_, y2 = lp_y2_;
    for (size_t i = 0; i < count; ++i) {
        int64_t sample = first + static_cast<int64_t>(i);
        size_t slot = static_cast<uint64_t>(sample) & (ring_size - 1);
        naive += steps[slot];
        double wave = naive + corrections[slot];
        steps[slot] = 0;
        corrections[slot] = 0;

        while (!gate_changes_.empty() && gate_changes_.front().sample <= sample) {
            on = gate_changes_.front().on;
            gate_changes_.pop_front();
        }
        envelope = on ? std::min(1.0, envelope + step) : std::max(0.0, envelope - step);
        double x = wave * envelope * volume;

        hp_out = hp_c * (hp_out + x - hp_in);
        hp_in = x;
        double h = hp_out;
        double y = b0 * h + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = h;
        y2 = y1;
        y1 = y;
        out[i] = static_cast<float>(y);
    }
    naive_level_ = naive;
    envelope_ = envelope;
    envelope_on_ = on;
    high_pass_in_ = hp_in;
    high_pass_out_ = hp_out;
    lp_x1_ = x1;
    lp_x2_ = x2;
    lp_y1_ = y1;
    lp_y2_ = y2;
}

void SpeakerSynth::render(float* out, size_t count) {
    while (count > 0) {
        size_t n = std::min<size_t>(count, chunk_samples);
        int64_t end = next_output_ + static_cast<int64_t>(n);
        process_until(end);
        emit(next_output_ - latency_samples, n, out);
        next_output_ = end;
        out += n;
        count -= n;
    }
}

void SpeakerSynth::render(int16_t* out, size_t count) {
    float buffer[chunk_samples];
    while (count > 0) {
        size_t n = std::min<size_t>(count, chunk_samples);
        render(buffer, n);
        for (size_t i = 0; i < n; ++i) {
            float v = std::clamp(buffer[i], -1.0f, 1.0f);
            out[i] = static_cast<int16_t>(std::lround(v * 32767));
        }
        out += n;
        count -= n;
    }
}

}  // namespace host
