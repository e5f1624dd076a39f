// SPDX-License-Identifier: GPL-2.0-or-later
// What SDL and the libraries below it (ALSA, Wayland, X) print while the
// window and the sound device are found: lines such as "ALSA lib pcm.c: ...
// Unknown PCM default" that tell a player nothing, where the program's own
// one-line message ("no sound (...)", "no display ...") says what matters.
// They are held back unless KORVANTO_LIBRARY_MESSAGES is set.
#pragma once

namespace sdl_host {

// While one lives, the process's standard error goes nowhere (unless the
// library messages were asked for); the destructor puts it back.
class QuietLibraryMessages {
public:
    QuietLibraryMessages();
    ~QuietLibraryMessages();
    QuietLibraryMessages(const QuietLibraryMessages&) = delete;
    QuietLibraryMessages& operator=(const QuietLibraryMessages&) = delete;

private:
    int saved_stderr_ = -1;
};

// True when the player asked to see the libraries' messages.
bool library_messages_wanted();

// SDL's own log at its defaults when the messages are wanted, else only
// its critical messages.
void set_library_logging();

}  // namespace sdl_host
