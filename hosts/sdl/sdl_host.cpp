// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop host: the virtual PC in a window, with its speaker on the audio
// device and the real keyboard (or a key script) as its keyboard.
//
// Time: the time of day is the real local time (or --time at the start, then
// real elapsed time). The timer tick runs from the audio sample clock when an
// audio device is open and playing, else (none, or paused after a stretch of
// silence) from the real clock at every wait.
//
// Waiting never spins and never wakes for nothing: every wait sleeps in
// SDL's event wait until a key or window event, the next thing that is due
// (a blink phase, a scripted key, a present held back), or the one change the
// program can be waiting for: the end of a delay, the next timer tick while
// it asks whether a tune still plays (the audio callback wakes it), the end
// of a synchronous tone. The window is presented only when the screen
// changed (or a text mode's blink phase turned), at most once a refresh.
#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "hosts/common/host_files.h"
#include "hosts/common/key_script.h"
#include "hosts/common/png_file.h"
#include "hosts/sdl/game_icon.h"
#include "hosts/sdl/key_translation.h"
#include "hosts/sdl/library_messages.h"
#include "hosts/sdl/screen_window.h"
#include "hosts/sdl/scripted_keys.h"
#include "hosts/sdl/speaker_output.h"
#include "hosts/sdl/user_files.h"
#include "pc/keyboard.h"
#include "pc/rgb.h"
#include "pc/sleep_choice.h"
#include "pc/timer.h"
#include "pc/trace.h"
#include "pc/video.h"

namespace sdl_host {
namespace {

using Clock = std::chrono::steady_clock;

// The longest sleep. Events end it at once, so it only bounds how long a
// missed wake could cost.
constexpr int64_t longest_sleep_ms = 500;

uint64_t local_time_of_day_ms() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return ((local.tm_hour * 60ull + local.tm_min) * 60 + local.tm_sec) * 1000 + static_cast<uint64_t>(ms);
}

// SDL falls back to a video driver that shows nothing when there is no
// display; a window there would run invisibly and never end.
bool has_real_display(std::string* error) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!driver) {
        *error = "no video driver";
        return false;
    }
    bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    if (invisible && !(asked && std::strcmp(asked, driver) == 0)) {
        *error = std::string("no display (SDL found only its ") + driver + " video driver)";
        return false;
    }
    return true;
}

class SdlHost : public host::PosixFilesHost {
public:
    ~SdlHost() override { shut_down(); }
    bool open(const Options& options, std::string* error);

    void pump(pc::WaitReason why) override;
    void wait_ms(uint32_t ms) override;
    void idle_for(uint64_t ms) override;
    uint64_t time_of_day_ms() override { return start_of_day_ms_ + elapsed_ms(); }
    uint64_t stamp_hundredths() override { return elapsed_ms() / 10; }
    void finish(int exit_code) override;

private:
    uint64_t elapsed_ms() const {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
    }
    void run_timer_from_clock();
    void pause_or_resume_audio();
    bool timer_on_audio() const { return speaker_ && !speaker_->paused(); }
    void handle(const SDL_Event& event);
    void handle_pending_events();
    void present_if_changed(uint64_t now_ms);
    int64_t ms_until_due(uint64_t now_ms) const;
    int64_t ms_until_timer_routine_change() const;
    bool program_timer_running() const { return pc::timer_vector() != pc::rom_timer_routine; }
    void sleep(int64_t ms, SpeakerOutput::Wake wake);
    void save_screenshot();
    void save_scripted_shot(const std::string& name);
    void shut_down();

    Options options_;
    Clock::time_point start_ = Clock::now();
    uint64_t start_of_day_ms_ = 0;
    ScreenWindow window_;
    std::unique_ptr<SpeakerOutput> speaker_;
    KeyTranslator keys_;
    std::unique_ptr<ScriptedKeys> script_;
    // Without audio (or with it paused) the timer runs from the real clock:
    // clock_base_timer_ PIT clocks at clock_base_.
    Clock::time_point clock_base_ = Clock::now();
    uint64_t clock_base_timer_ = 0;
    Uint32 wake_event_ = 0;  // what the audio callback sends to end a sleep

    pc::PresentWatch present_watch_;
    pc::RgbImage frame_;             // the picture last shown
    uint32_t frame_generation_ = 0;  // the screen's generation it shows
    uint64_t last_events_ms_ = 0;

    pc::WaitWatch wait_watch_;
    bool shut_ = false;
    bool sdl_started_ = false;
};

bool SdlHost::open(const Options& options, std::string* error) {
    options_ = options;
    int64_t start = options.start_time.empty() ? -1 : host::parse_time_of_day(options.start_time);
    start_of_day_ms_ = start >= 0 ? static_cast<uint64_t>(start) : local_time_of_day_ms();

    auto script = options.script ? options.script : std::make_shared<host::KeyScript>();
    script_ = std::make_unique<ScriptedKeys>(std::move(script),
                                             [this](const std::string& name) { save_scripted_shot(name); });

    set_library_logging();
    int started;
    {
        QuietLibraryMessages quiet;
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (started != 0) {
        *error = SDL_GetError();
        return false;
    }
    sdl_started_ = true;
    if (!has_real_display(error)) return false;
    std::string note;
    if (!window_.open(options.title, options.scale, options.fullscreen, error, &note)) return false;
    if (!note.empty()) std::fprintf(stderr, "%s: %s\n", options.program.c_str(), note.c_str());
    window_.set_icon(game_icon());
    SDL_StartTextInput();
    wake_event_ = SDL_RegisterEvents(1);

    std::string audio_error;
    // Muted, no audio device is opened at all: the timer runs from the clock.
    if (!options.mute) {
        QuietLibraryMessages quiet;
        speaker_ = SpeakerOutput::open(options.volume, options.mute, &audio_error);
    }
    if (!speaker_) {
        // No sound device (a build machine, a virtual display): the timer runs from the clock.
        pc::set_speaker_recording(false);
        if (!options.mute) std::fprintf(stderr, "%s: no sound (%s)\n", options.program.c_str(), audio_error.c_str());
    }
    start_ = clock_base_ = Clock::now();
    return true;
}

void SdlHost::run_timer_from_clock() {
    if (timer_on_audio()) return;
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - clock_base_).count();
    uint64_t due = clock_base_timer_ + static_cast<uint64_t>(ns) / 1000 * pc::pit_hz / 1000000;
    uint64_t now = pc::timer_clock();
    if (due > now) pc::run_timer(due - now);
}

// At every wait: a device silent for long is paused, and the timer goes on
// from the real clock where the audio left it; a paused one is resumed as
// soon as there is something to hear.
void SdlHost::pause_or_resume_audio() {
    if (!speaker_) return;
    bool was_paused = speaker_->paused();
    if (speaker_->pause_or_resume() && !was_paused) {
        clock_base_ = Clock::now();
        clock_base_timer_ = pc::timer_clock();
    }
}

void SdlHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: pc::exit_program(0);  // closing the window ends the program
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // Resized, exposed, moved to another display: draw it all again
                // (not for focus or the pointer coming and going).
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
#if SDL_VERSION_ATLEAST(2, 0, 18)
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
#endif
                    present_watch_.picture_lost();
                    break;
                default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            window_.invalidate();
            present_watch_.picture_lost();
            break;
        case SDL_KEYDOWN: {
            PcKey key{};
            switch (keys_.key_down(event.key, &key)) {
                case KeyAction::pc_key: pc::kbd_push(key.ch, key.scan); break;
                case KeyAction::toggle_fullscreen:
                    window_.toggle_fullscreen();
                    present_watch_.picture_lost();
                    break;
                case KeyAction::screenshot: save_screenshot(); break;
                case KeyAction::none: break;
            }
            break;
        }
        case SDL_TEXTINPUT: {
            std::vector<PcKey> typed;
            keys_.text_input(event.text.text, &typed);
            for (const PcKey& k : typed) pc::kbd_push(k.ch, k.scan);
            break;
        }
        default: break;
    }
}

void SdlHost::handle_pending_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    last_events_ms_ = elapsed_ms();
}

void SdlHost::present_if_changed(uint64_t now_ms) {
    if (!present_watch_.changed(now_ms)) return;
    // With vsync a present waits for the display; presenting more often than
    // it refreshes would only hold the program up.
    if (present_watch_.shown_once() && now_ms - present_watch_.last_present_ms() < window_.refresh_ms()) return;
    // A first picture, or one the window lost: all of the window again.
    bool whole_window = !present_watch_.shown_once();
    bool blink = pc::PresentWatch::blink_on(now_ms);
    present_watch_.presented(now_ms, blink);
    const pc::VideoState& video = pc::video();
    if (!whole_window && !frame_.pixels.empty() && frame_generation_ == video.generation) {
        // Only the blink phase turned: the cursor's cells (and any blinking
        // characters) are drawn and sent, not the whole frame.
        pc::PixelBox box = pc::blinking_box(video);
        pc::render_rgb_box(video, blink, box, frame_);
        Rect cells{box.x, box.y, box.w, box.h};
        window_.show(frame_, false, &cells);
        return;
    }
    frame_ = pc::render_rgb(video, blink);
    frame_generation_ = video.generation;
    window_.show(frame_, whole_window);
}

// Milliseconds until something the window must do falls due: the blink
// phase turns, a timed scripted key, a present held back a refresh.
int64_t SdlHost::ms_until_due(uint64_t now_ms) const {
    int64_t sleep = longest_sleep_ms;
    sleep = std::min(sleep, static_cast<int64_t>(present_watch_.ms_to_blink_turn(now_ms)));
    int64_t due = script_->ms_until_due(now_ms);
    if (due >= 0) sleep = std::min(sleep, due);
    if (present_watch_.changed(now_ms)) {
        int64_t next_present = static_cast<int64_t>(present_watch_.last_present_ms() + window_.refresh_ms()) -
                               static_cast<int64_t>(now_ms);
        sleep = std::min(sleep, next_present);
    }
    return std::max<int64_t>(sleep, 0);
}

// Without audio (no device, or one paused) the timer runs from the clock and nobody hears the
// speaker: the only change a program can see is the timer's routine giving
// the timer back (a tune ending), due this many milliseconds from now
// (rounded up) by the routine's forecast, or at the next interrupt without one.
// The interrupts between run all at once, in order, when the host wakes.
int64_t SdlHost::ms_until_timer_routine_change() const {
    uint64_t now = pc::timer_clock(), next = pc::timer_clock_of_next_change(false);
    if (next <= now) return 0;
    return static_cast<int64_t>(((next - now) * 1000 + pc::pit_hz - 1) / pc::pit_hz);
}

// Sleeps at most `ms` in SDL's event wait; with an audio device the callback
// may end the sleep as `wake` says. Then takes what happened meanwhile.
void SdlHost::sleep(int64_t ms, SpeakerOutput::Wake wake) {
    ms = std::clamp<int64_t>(ms, 0, longest_sleep_ms);
    bool audio = timer_on_audio();
    if (audio && wake != SpeakerOutput::Wake::never) speaker_->wake_foreground(wake, wake_event_);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(ms))) handle(event);
    if (audio) speaker_->wake_foreground(SpeakerOutput::Wake::never, wake_event_);
    handle_pending_events();
    uint64_t now = elapsed_ms();
    run_timer_from_clock();
    script_->type_due(now);
    present_if_changed(now);
}

void SdlHost::pump(pc::WaitReason why) {
    pause_or_resume_audio();
    uint64_t now = elapsed_ms();
    run_timer_from_clock();
    script_->type_due(now);

    pc::SleepChoice choice = wait_watch_.choose(why);
    bool key_wait = pc::waits_for_key(choice);

    bool sleeping = choice != pc::SleepChoice::none;
    // Events are taken at most once a millisecond: a program busy drawing
    // between polls is not held up, and one waiting again had them taken as
    // its last sleep ended (any that came since end the next sleep at once).
    if (now != last_events_ms_) handle_pending_events();
    present_if_changed(now);

    if (key_wait && pc::kbd_count() == 0 && script_->type_untimed(now)) return;
    if (pc::kbd_count() > 0 && why != pc::WaitReason::idle) return;
    if (!sleeping) return;

    // A program waiting for a key sees nothing else change, except that one
    // asking whether a tune still plays (between polls or not) must see the
    // tune end: the audio callback wakes it when the tune's tick routine
    // gives the timer back. Any other idle wait wakes at the next tick.
    bool watches_timer = choice == pc::SleepChoice::until_tick ||
                         (why == pc::WaitReason::poll && choice == pc::SleepChoice::until_tune_change);
    SpeakerOutput::Wake wake = SpeakerOutput::Wake::never;
    if (watches_timer)
        wake =
            program_timer_running() ? SpeakerOutput::Wake::after_vector_change : SpeakerOutput::Wake::after_interrupt;
    int64_t ms = ms_until_due(now);
    // Without audio the tune's ticks run from the clock, here.
    if (!timer_on_audio() && (watches_timer || program_timer_running()))
        ms = std::min(ms, ms_until_timer_routine_change());
    sleep(ms, wake);
}

void SdlHost::idle_for(uint64_t ms) {
    pause_or_resume_audio();
    uint64_t now = elapsed_ms();
    run_timer_from_clock();
    script_->type_due(now);
    handle_pending_events();
    present_if_changed(now);
    sleep(std::min<int64_t>(static_cast<int64_t>(ms), ms_until_due(now)), SpeakerOutput::Wake::never);
}

// A synchronous tone. With an audio device it is timed by the timer's clock,
// which the sound follows: the foreground sleeps until the callback has run
// the timer to within one block of the end, then runs the timer to the end
// itself, so that the speaker change after the wait is stamped at its exact
// clock and every note sounds exactly its length.
void SdlHost::wait_ms(uint32_t ms) {
    uint64_t length = (static_cast<uint64_t>(ms) * pc::pit_hz + 500) / 1000;
    pause_or_resume_audio();
    if (!timer_on_audio()) {
        uint64_t end = elapsed_ms() + ms;
        for (uint64_t now = elapsed_ms(); now < end; now = elapsed_ms()) {
            run_timer_from_clock();
            sleep(std::min<int64_t>(static_cast<int64_t>(end - now), ms_until_due(now)), SpeakerOutput::Wake::never);
        }
        return;
    }
    uint64_t start = pc::timer_clock();
    // A tone begins with a speaker change just before its wait; when the
    // callback ran a block in between, the wait still counts from the change.
    uint64_t changed = pc::speaker_changed_at();
    if (changed <= start && start - changed <= speaker_->block_clocks()) start = changed;
    uint64_t end = start + length;
    // An audio device that stops calling back must not hold the program for
    // ever: past the tone's real length and a little more, it ends here.
    uint64_t give_up_ms = elapsed_ms() + ms + 250;
    for (;;) {
        if (elapsed_ms() >= give_up_ms) {
            pc::InterruptsOff interrupts;
            uint64_t now = pc::timer_clock();
            if (now < end) pc::run_timer(end - now);
            return;
        }
        {
            pc::InterruptsOff interrupts;
            uint64_t now = pc::timer_clock();
            if (now >= end) return;
            if (end - now <= speaker_->block_clocks()) {
                pc::run_timer(end - now);
                return;
            }
        }
        sleep(ms_until_due(elapsed_ms()), SpeakerOutput::Wake::after_block);
    }
}

void SdlHost::save_screenshot() {
    std::string dir = options_.screenshots_dir;
    if (dir.empty()) dir = user_data_directory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (dir.empty() || !make_directories(dir)) {
        std::fprintf(stderr, "screenshot: no data directory to save into\n");
        return;
    }
    std::string path = screenshot_path(dir, std::time(nullptr));
    // Blinking text and the cursor in their visible phase, as the shots of key scripts show them.
    if (host::write_png(pc::render_rgb(pc::video()), path.c_str(), true))
        std::fprintf(stderr, "screenshot saved: %s\n", path.c_str());
    else
        std::fprintf(stderr, "screenshot: cannot write %s\n", path.c_str());
}

void SdlHost::save_scripted_shot(const std::string& name) {
    std::string dir = options_.shots_dir;
    if (dir.empty()) dir = user_data_directory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (dir.empty() || !make_directories(dir)) {
        std::fprintf(stderr, "{shot %s}: no directory to save into\n", name.c_str());
        return;
    }
    // The same picture as the headless host's shots: the screen's own pixels.
    std::string path = dir + "/" + name + ".png";
    if (!host::write_png(pc::render_rgb(pc::video()), path.c_str()))
        std::fprintf(stderr, "{shot %s}: cannot write %s\n", name.c_str(), path.c_str());
}

void SdlHost::shut_down() {
    if (shut_) return;
    shut_ = true;
    bool audio_closed = !speaker_ || speaker_->stop();
    window_.close();
    // SDL_Quit would close an audio device whose callback still waits for
    // the interrupt lock, and wait with it; the process ends right after anyway.
    if (sdl_started_ && audio_closed) SDL_Quit();
}

void SdlHost::finish(int) {
    if (script_) script_->take_shots();
    pc::trace_flush();
    shut_down();
}

}  // namespace

std::unique_ptr<pc::Host> create(const Options& options, std::string* error) {
    auto host = std::make_unique<SdlHost>();
    if (!host->open(options, error)) return nullptr;
    return host;
}

}  // namespace sdl_host

extern "C" pc::Host* korv_sdl_open_window(const sdl_host::Options* options, std::string* error) {
    return sdl_host::create(*options, error).release();
}
