// SPDX-License-Identifier: GPL-2.0-or-later
// "korvtool tune [--wav FILE] TEXT": what a tune text builds and how it
// sounds, for authors of new tunes and for measuring the player.
//
// Prints "result R" (play_tune's result), then the tone list one entry a line,
// "DIVISOR TICKS FREQUENCY" (Hz with one decimal, "-" for silence and for the
// end entry), the end entry (0, 0) included. With --wav the tune is also
// played on a headless machine, from the moment play_tune is called until the
// player is idle and a quarter second more, and what the speaker did is
// rendered into a 44.1 kHz mono 16-bit WAV file by the same synthesizer the
// desktop host plays through.
#include <cstdio>
#include <string>
#include <vector>

#include "hosts/common/speaker_synth.h"
#include "hosts/headless/headless_host.h"
#include "pc/timer.h"
#include "sound/tune_playback.h"
#include "sound/tune_player.h"
#include "tools/korvtool/korvtool.h"

namespace {

constexpr uint32_t wav_rate = 44100;
constexpr uint64_t tick_clocks = 16384;
constexpr uint64_t tail_clocks = pc::pit_hz / 4;

void print_list() {
    for (int i = 0; i < tone_list_size; ++i) {
        const ToneEntry& e = tone_list[i];
        if (e.divisor > silence_divisor)
            std::printf("%u %u %.1f\n", e.divisor, e.ticks, static_cast<double>(pc::pit_hz) / e.divisor);
        else
            std::printf("%u %u -\n", e.divisor, e.ticks);
        if (e.divisor == end_divisor) break;
    }
}

void put_u32(std::FILE* f, uint32_t v) {
    for (int i = 0; i < 4; ++i) std::fputc(static_cast<int>(v >> (8 * i) & 0xFF), f);
}
void put_u16(std::FILE* f, uint16_t v) {
    std::fputc(v & 0xFF, f);
    std::fputc(v >> 8, f);
}

bool write_wav(const std::string& path, const std::vector<int16_t>& samples) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::fputs("RIFF", f);
    put_u32(f, 36 + data_bytes);
    std::fputs("WAVEfmt ", f);
    put_u32(f, 16);
    put_u16(f, 1);  // PCM
    put_u16(f, 1);  // mono
    put_u32(f, wav_rate);
    put_u32(f, wav_rate * 2);
    put_u16(f, 2);
    put_u16(f, 16);
    std::fputs("data", f);
    put_u32(f, data_bytes);
    for (int16_t s : samples) put_u16(f, static_cast<uint16_t>(s));
    return std::fclose(f) == 0;
}

// Plays the tune already started at `start` to its end, then renders the
// speaker from `start` on.
std::vector<int16_t> render_playback(headless::HeadlessHost& machine, uint64_t start) {
    uint64_t longest = 2;
    for (const ToneEntry& e : tone_list) longest += e.ticks;
    for (uint64_t t = 0; t < longest && player_state.playing; ++t) machine.advance(tick_clocks);
    machine.advance(tail_clocks);
    uint64_t end = pc::timer_clock();

    host::SpeakerSynthSettings settings;
    settings.sample_rate = wav_rate;
    host::SpeakerSynth synth(settings, start);
    for (const pc::SpeakerEvent& e : pc::speaker_events())
        if (e.clock >= start) synth.change(e.clock, e.state);

    size_t count = static_cast<size_t>((end - start) * wav_rate / pc::pit_hz);
    std::vector<int16_t> samples(count + host::SpeakerSynth::latency_samples);
    synth.render(samples.data(), samples.size());
    samples.erase(samples.begin(), samples.begin() + host::SpeakerSynth::latency_samples);
    return samples;
}

int tune_command(const std::vector<std::string>& args) {
    std::string wav_path;
    size_t first = 0;
    if (!args.empty() && args[0] == "--wav") {
        if (args.size() < 2) {
            std::fprintf(stderr, "usage: korvtool tune [--wav FILE] TEXT\n");
            return 2;
        }
        wav_path = args[1];
        first = 2;
    }
    if (first >= args.size()) {
        std::fprintf(stderr, "usage: korvtool tune [--wav FILE] TEXT\n");
        return 2;
    }
    // Words after the first are joined with spaces, which the language ignores.
    std::string text;
    for (size_t i = first; i < args.size(); ++i) text += (i > first ? " " : "") + args[i];

    headless::Options options;
    options.embedded = true;
    headless::HeadlessHost& machine = headless::start(options);
    uint64_t start = pc::timer_clock();
    int result = play_tune(text.c_str());
    std::printf("result %d\n", result);
    print_list();

    if (!wav_path.empty()) {
        std::vector<int16_t> samples = render_playback(machine, start);
        if (!write_wav(wav_path, samples)) {
            std::fprintf(stderr, "korvtool: cannot write %s\n", wav_path.c_str());
            return 1;
        }
    }
    stop_tune();
    return 0;
}

KORVTOOL_COMMAND("tune", "tune [--wav FILE] TEXT   the tone list of a tune text (and a WAV of it)", tune_command);

}  // namespace
