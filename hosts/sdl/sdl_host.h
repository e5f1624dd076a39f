// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop host: an SDL2 window with the screen at 4:3, the PC speaker
// through the audio device, keys as PC (character, scan code) pairs.
#pragma once
#include <memory>
#include <string>

#include "hosts/common/key_script.h"
#include "pc/host.h"

namespace sdl_host {

struct Options {
    std::string program = "korvplay";  // for messages on stderr
    std::string title = "Korvanto";
    int scale = 0;  // integer pre-scale; 0 picks one that fits the display
    bool fullscreen = false;
    int volume = 50;  // 0-100
    bool mute = false;
    std::shared_ptr<const host::KeyScript> script;  // typed into the window at its times (may be null)
    std::string start_time;                         // empty: the real time of day; else HH:MM:SS.hh at the start
    std::string shots_dir;                          // {shot NAME} of a key script; empty: the user's data directory
    std::string screenshots_dir;                    // F12; empty: the user's data directory
};

// Opens the window and the audio device (none with mute). Returns null,
// with a message, when SDL cannot start or finds no display: SDL falling
// back to its offscreen or dummy video driver unasked counts as none.
std::unique_ptr<pc::Host> create(const Options& options, std::string* error);

}  // namespace sdl_host

// The same as the entry of the window module (korvanto-sdl.so), which the
// programs load only when a window is to open: runs without one (headless,
// --help, --version) never load SDL and the libraries it brings.
extern "C" pc::Host* korv_sdl_open_window(const sdl_host::Options* options, std::string* error);
