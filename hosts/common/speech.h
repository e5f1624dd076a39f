// SPDX-License-Identifier: GPL-2.0-or-later
// A voice for the read-aloud: eSpeak NG (Debian's libespeak-ng1), loaded
// only when a program is asked to read aloud, so that a run without it never
// needs the library.
#pragma once
#include <memory>
#include <string>

namespace host {

class Speech {
public:
    virtual ~Speech() = default;
    // Says text (UTF-8), cutting off what is being said. It may take a while:
    // callers keep it off the program's own thread.
    virtual void say(const std::string& text) = 0;
};

// eSpeak NG, loaded now, speaking through the sound device; with
// KORVANTO_READ_ALOUD_WAV=FILE (for checks) into that WAV file instead. Null,
// with a one-line reason in *error, when the library or its voice data is
// missing or no sound device takes its speech.
std::unique_ptr<Speech> open_espeak(std::string* error);

}  // namespace host
