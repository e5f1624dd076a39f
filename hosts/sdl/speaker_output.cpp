// SPDX-License-Identifier: GPL-2.0-or-later
// The audio device as the PC speaker and the timer's clock.
#include "hosts/sdl/speaker_output.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "pc/timer.h"

namespace sdl_host {

double peak_for_volume(int volume) { return 0.6 * std::clamp(volume, 0, 100) / 100.0; }

SpeakerOutput::SpeakerOutput(const host::SpeakerSynthSettings& settings)
    : settings_(settings), synth_(settings, pc::timer_clock()) {}

host::SpeakerSynthSettings SpeakerOutput::settings_for(int volume, bool mute) {
    host::SpeakerSynthSettings settings;
    settings.sample_rate = sample_rate;
    settings.volume = mute ? 0 : peak_for_volume(volume);
    return settings;
}

std::unique_ptr<SpeakerOutput> SpeakerOutput::without_device(int volume, bool mute) {
    std::unique_ptr<SpeakerOutput> out(new SpeakerOutput(settings_for(volume, mute)));
    out->closed_ = true;
    return out;
}

std::unique_ptr<SpeakerOutput> SpeakerOutput::open(int volume, bool mute, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    // The synthesizer's first sample lies at the timer's clock now: from here
    // on only the callback moves the timer on.
    std::unique_ptr<SpeakerOutput> out(new SpeakerOutput(settings_for(volume, mute)));

    SDL_AudioSpec want{};
    want.freq = sample_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = buffer_samples;
    want.callback = callback;
    want.userdata = out.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device wants, so the
    // sample clock stays 48 kHz exactly.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->device_ == 0) {
        *error = SDL_GetError();
        out->closed_ = true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    out->device_open_ = true;
    pc::set_speaker_recording(true);
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SpeakerOutput::~SpeakerOutput() { stop(); }

void SDLCALL SpeakerOutput::callback(void* self, Uint8* stream, int bytes) {
    static_cast<SpeakerOutput*>(self)->fill(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void SpeakerOutput::fill(float* out, int count) {
    in_callback_ = true;
    if (stopping_) {
        in_callback_ = false;
        std::fill(out, out + count, 0.0f);
        return;
    }
    bool interrupted = false, vector_changed = false;
    {
        pc::InterruptsOff interrupts;
        uint64_t needed = synth_.clock_needed(static_cast<size_t>(count));
        uint64_t now = pc::timer_clock();
        if (needed > now) {
            uint64_t before = pc::timer_interrupt_count();
            pc::InterruptHandler vector = pc::timer_vector();
            pc::run_timer(needed - now);
            interrupted = pc::timer_interrupt_count() != before;
            vector_changed = pc::timer_vector() != vector;
            if (needed - now > block_clocks_) block_clocks_ = needed - now;
        }
        std::vector<pc::SpeakerEvent>& events = pc::speaker_events();
        for (const pc::SpeakerEvent& e : events) synth_.change(e.clock, e.state);
        events.clear();
    }
    in_callback_ = false;
    synth_.render(out, static_cast<size_t>(count));

    auto wake = static_cast<Wake>(wake_.load());
    if (wake == Wake::after_block || (wake == Wake::after_interrupt && interrupted) ||
        (wake == Wake::after_vector_change && vector_changed)) {
        if (wake_.exchange(static_cast<int>(Wake::never)) != static_cast<int>(Wake::never)) {
            SDL_Event event{};
            event.type = wake_event_.load();
            SDL_PushEvent(&event);
        }
    }
}

bool SpeakerOutput::pause_or_resume() {
    if (stopping_) return paused_;
    if (!paused_) {
        {
            pc::InterruptsOff interrupts;
            bool silent =
                !pc::speaker_state().on && pc::timer_vector() == pc::rom_timer_routine &&
                pc::speaker_events().empty() &&
                pc::timer_clock() - pc::speaker_changed_at() >= static_cast<uint64_t>(pause_after_seconds * pc::pit_hz);
            if (!silent) return false;
        }
        // Waits for a callback under way to finish; after it none runs.
        if (device_open_) SDL_PauseAudioDevice(device_, 1);
        paused_ = true;
        return true;
    }
    {
        pc::InterruptsOff interrupts;
        std::vector<pc::SpeakerEvent>& events = pc::speaker_events();
        bool sounds = !events.empty() || pc::speaker_state().on || pc::timer_vector() != pc::rom_timer_routine;
        if (!sounds) return true;
        // The sound starts again where the first change lies: the synthesizer
        // (silent since long before) begins there afresh, so that the change is
        // heard at the first sample the device plays, as late as it would be
        // heard on a running device, and every note keeps its length.
        uint64_t origin = pc::timer_clock();
        if (!events.empty()) origin = std::min(origin, events.front().clock);
        synth_ = host::SpeakerSynth(settings_, origin);
    }
    paused_ = false;
    if (device_open_) SDL_PauseAudioDevice(device_, 0);
    return false;
}

void SpeakerOutput::wake_foreground(Wake when, Uint32 event_type) {
    wake_event_ = event_type;
    wake_ = static_cast<int>(when);
}

bool SpeakerOutput::stop() {
    if (closed_) return !device_open_;
    closed_ = true;
    stopping_ = true;
    // A callback that is running the timer finishes its block; one that waits
    // for the interrupt lock held by this thread never will, and closing the
    // device would then wait for it for ever. Give it a moment, and leave the
    // device to the process's end if it does not come back.
    for (int i = 0; i < 200 && in_callback_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (in_callback_) return false;
    SDL_CloseAudioDevice(device_);
    device_open_ = false;
    pc::set_speaker_recording(false);
    return true;
}

}  // namespace sdl_host
