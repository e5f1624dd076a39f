// SPDX-License-Identifier: GPL-2.0-or-later
// The PC speaker on the audio device. The audio callback is also the
// machine's timer: for every block of samples it runs the PIT for exactly the
// clocks those samples last (under the interrupt lock, as the timer interrupt
// would interrupt the program), then turns the speaker changes of that time
// into sound. Tunes played from the tick therefore keep exact time with the
// sound the player hears.
#pragma once
#include <SDL.h>

#include <atomic>
#include <memory>
#include <string>

#include "hosts/common/speaker_synth.h"

namespace sdl_host {

class SpeakerOutput {
public:
    static constexpr int sample_rate = 48000;
    static constexpr int buffer_samples = 512;

    // Opens the default audio device and starts the timer on it. Null, with
    // a message, when there is no audio device; the host then runs the timer
    // from the real clock. volume 0-100; mute silences but the timer runs.
    static std::unique_ptr<SpeakerOutput> open(int volume, bool mute, std::string* error);
    // The same without a device: fill() then does what the audio callback does.
    static std::unique_ptr<SpeakerOutput> without_device(int volume, bool mute);
    ~SpeakerOutput();
    SpeakerOutput(const SpeakerOutput&) = delete;
    SpeakerOutput& operator=(const SpeakerOutput&) = delete;

    // Stops the timer and the sound for good. Safe to call while the caller
    // holds the interrupt lock (a program may end from inside it). False when
    // the device had to be left open (its callback waits for that lock).
    bool stop();

    // One block of the audio callback: runs the timer for exactly the PIT
    // clocks of `count` samples and renders the speaker of that time.
    void fill(float* out, int count);

    // The foreground is about to sleep: after the next block (any block, or
    // one in which a timer interrupt ran, or one in which the timer's
    // interrupt routine was changed, as at the end of a tune) the callback
    // pushes an SDL event of `event_type`, once, so that the sleep ends.
    enum class Wake { never, after_block, after_interrupt, after_vector_change };
    void wake_foreground(Wake when, Uint32 event_type);
    // After a stretch of silence (the speaker off and the timer on its own
    // routine for pause_after_seconds) the device is paused, as the page
    // suspends its audio: the callback stops running the timer, which the
    // host then runs from its clock. The next sound resumes it, its first
    // change at the first sample the device plays. Called by the foreground
    // at its waits, never under the interrupt lock; true when paused after it.
    static constexpr double pause_after_seconds = 3;
    bool pause_or_resume();
    bool paused() const { return paused_; }
    // The PIT clocks of the longest block the callback has run.
    uint64_t block_clocks() const { return block_clocks_.load(); }

private:
    explicit SpeakerOutput(const host::SpeakerSynthSettings& settings);
    static host::SpeakerSynthSettings settings_for(int volume, bool mute);
    static void SDLCALL callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    host::SpeakerSynthSettings settings_;
    host::SpeakerSynth synth_;
    bool paused_ = false;
    std::atomic<bool> stopping_{false};
    std::atomic<int> wake_{0};
    std::atomic<Uint32> wake_event_{0};
    std::atomic<uint64_t> block_clocks_{static_cast<uint64_t>(buffer_samples) * pc::pit_hz / sample_rate + 1};
    std::atomic<bool> in_callback_{false};
    bool closed_ = false;
    bool device_open_ = false;
};

// The synthesizer's peak level for --volume 0-100: 50 gives a comfortable 0.3.
double peak_for_volume(int volume);

}  // namespace sdl_host
