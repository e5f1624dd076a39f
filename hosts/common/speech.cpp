// SPDX-License-Identifier: GPL-2.0-or-later
// eSpeak NG through its documented C interface (speak_lib.h), looked up in
// the library at run time: the few functions used are declared here, so
// building needs no headers of it and a machine without it runs on.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "hosts/common/speech.h"

namespace host {
namespace {

constexpr char library_name[] = "libespeak-ng.so.1";

// speak_lib.h's values.
constexpr int output_playback = 0;     // AUDIO_OUTPUT_PLAYBACK: eSpeak plays, in a thread of its own
constexpr int output_synchronous = 2;  // AUDIO_OUTPUT_SYNCHRONOUS: samples to the callback, then returns
constexpr int chars_utf8 = 1;          // espeakCHARS_UTF8
constexpr int position_character = 1;  // POS_CHARACTER
constexpr int parameter_volume = 2;    // espeakVOLUME
constexpr int initialize_dont_exit = 0x8000;

struct Event;  // espeak_EVENT: not looked into
using SynthCallback = int(short* samples, int count, Event* events);

struct Functions {
    int (*initialize)(int output, int buffer_ms, const char* path, int options);
    void (*set_synth_callback)(SynthCallback* callback);
    int (*set_voice_by_name)(const char* name);
    int (*set_parameter)(int parameter, int value, int relative);
    int (*synth)(const void* text, size_t size, unsigned position, int position_type, unsigned end_position,
                 unsigned flags, unsigned* unique_identifier, void* user_data);
    int (*cancel)();
    int (*synchronize)();
};

template <typename F>
bool look_up(void* library, const char* name, F* f) {
    *f = reinterpret_cast<F>(dlsym(library, name));
    return *f != nullptr;
}

bool library_messages_wanted() {
    const char* wanted = std::getenv("KORVANTO_LIBRARY_MESSAGES");
    return wanted && *wanted && std::string_view(wanted) != "0";
}

// While one lives, what is written to standard error is caught in a file
// (eSpeak and the sound libraries below it print where a program should
// say one line); said() tells whether anything was.
class CaughtMessages {
public:
    CaughtMessages() {
        if (library_messages_wanted()) return;
        std::fflush(stderr);
        file_ = std::tmpfile();
        if (!file_) return;
        saved_ = dup(STDERR_FILENO);
        if (saved_ >= 0) dup2(fileno(file_), STDERR_FILENO);
    }
    ~CaughtMessages() {
        restore();
        if (file_) std::fclose(file_);
    }
    bool said() {
        restore();
        return file_ && std::ftell(file_) > 0;
    }
    CaughtMessages(const CaughtMessages&) = delete;
    CaughtMessages& operator=(const CaughtMessages&) = delete;

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
        std::fseek(file_, 0, SEEK_END);
    }
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

// Speech into the sound device, by eSpeak's own playing thread.
class PlayedSpeech : public Speech {
public:
    explicit PlayedSpeech(const Functions& f) : f_(f) {}
    void say(const std::string& text) override {
        f_.cancel();
        f_.synth(text.c_str(), text.size() + 1, 0, position_character, 0, chars_utf8, nullptr, nullptr);
    }

private:
    Functions f_;
};

// Speech into a WAV file (16-bit mono), every utterance after the last.
class RecordedSpeech : public Speech {
public:
    RecordedSpeech(const Functions& f, std::FILE* file, int rate) : f_(f), file_(file), rate_(rate) {
        recording = this;
        f_.set_synth_callback(&RecordedSpeech::samples);
        write_header();
    }
    void say(const std::string& text) override {
        f_.synth(text.c_str(), text.size() + 1, 0, position_character, 0, chars_utf8, nullptr, nullptr);
        f_.synchronize();
        write_header();
        std::fflush(file_);
    }

private:
    static int samples(short* wav, int count, Event*) {
        if (wav && count > 0 && recording) {
            recording->bytes_ +=
                static_cast<uint32_t>(std::fwrite(wav, 2, static_cast<size_t>(count), recording->file_) * 2);
        }
        return 0;  // go on
    }
    static void put(unsigned char* p, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
    }
    void write_header() {
        unsigned char h[44] = {};
        std::memcpy(h, "RIFF", 4);
        put(h + 4, 36 + bytes_, 4);
        std::memcpy(h + 8, "WAVEfmt ", 8);
        put(h + 16, 16, 4);  // the format's size
        put(h + 20, 1, 2);   // PCM
        put(h + 22, 1, 2);   // mono
        put(h + 24, static_cast<uint32_t>(rate_), 4);
        put(h + 28, static_cast<uint32_t>(rate_) * 2, 4);
        put(h + 32, 2, 2);   // bytes a sample
        put(h + 34, 16, 2);  // bits a sample
        std::memcpy(h + 36, "data", 4);
        put(h + 40, bytes_, 4);
        long at = std::ftell(file_);
        std::fseek(file_, 0, SEEK_SET);
        std::fwrite(h, 1, sizeof h, file_);
        std::fseek(file_, at < 44 ? 44 : at, SEEK_SET);
    }
    static RecordedSpeech* recording;
    Functions f_;
    std::FILE* file_;
    int rate_;
    uint32_t bytes_ = 0;
};
RecordedSpeech* RecordedSpeech::recording = nullptr;

}  // namespace

std::unique_ptr<Speech> open_espeak(std::string* error) {
    // Kept loaded until the process ends, as its playing thread may be.
    void* library = dlopen(library_name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        *error = std::string("eSpeak NG is not installed (") + library_name + ", Debian's package libespeak-ng1)";
        return nullptr;
    }
    Functions f{};
    if (!look_up(library, "espeak_Initialize", &f.initialize) ||
        !look_up(library, "espeak_SetSynthCallback", &f.set_synth_callback) ||
        !look_up(library, "espeak_SetVoiceByName", &f.set_voice_by_name) ||
        !look_up(library, "espeak_SetParameter", &f.set_parameter) || !look_up(library, "espeak_Synth", &f.synth) ||
        !look_up(library, "espeak_Cancel", &f.cancel) || !look_up(library, "espeak_Synchronize", &f.synchronize)) {
        *error = std::string(library_name) + " lacks the functions of eSpeak NG's interface";
        return nullptr;
    }
    const char* wav_path = std::getenv("KORVANTO_READ_ALOUD_WAV");
    bool to_file = wav_path && *wav_path;
    CaughtMessages messages;
    int rate = f.initialize(to_file ? output_synchronous : output_playback, 0, nullptr, initialize_dont_exit);
    if (rate <= 0 || (f.set_voice_by_name("en-us") != 0 && f.set_voice_by_name("en") != 0)) {
        messages.said();
        *error = "eSpeak NG has no English voice (its data, Debian's package espeak-ng-data, is missing)";
        return nullptr;
    }
    if (to_file) {
        messages.said();
        std::FILE* file = std::fopen(wav_path, "wb");
        if (!file) {
            *error = std::string("cannot write ") + wav_path;
            return nullptr;
        }
        return std::make_unique<RecordedSpeech>(f, file, rate);
    }
    // A word said at no volume opens the sound device as every utterance
    // will; when eSpeak cannot, it (or the sound library) says so on
    // standard error, each time: then once here, in a line, is better.
    f.set_parameter(parameter_volume, 0, 0);
    const char probe[] = "a";
    f.synth(probe, sizeof probe, 0, position_character, 0, chars_utf8, nullptr, nullptr);
    f.synchronize();
    f.set_parameter(parameter_volume, 100, 0);
    if (messages.said()) {
        *error = "eSpeak NG finds no sound device";
        return nullptr;
    }
    return std::make_unique<PlayedSpeech>(f);
}

}  // namespace host
