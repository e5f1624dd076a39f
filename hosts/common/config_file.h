// SPDX-License-Identifier: GPL-2.0-or-later
// The window's settings file, $XDG_CONFIG_HOME/korvanto/korvanto.conf: an
// INI-like text of "name = value" lines with "#" or ";" comments and an
// optional [korvanto] section, holding the same settings as the options.
// The command line overrides what it says.
#pragma once
#include <string>
#include <vector>

namespace host {

struct WindowSettings {
    int scale = 0;  // 0: the largest that fits the screen
    bool fullscreen = false;
    int volume = 50;
    bool mute = false;
    std::string screenshots;   // empty: the user's data directory
    bool colour_safe = false;  // the colour-safe palette (palette = colour-safe)
    std::string region;        // korvplay's journeys' region by name; empty: the picture disk's own
    bool read_aloud = false;   // the screen's words spoken (eSpeak NG)
};

// The settings file's path from these environment values; empty when
// neither gives an absolute path.
std::string config_file_path(const char* xdg_config_home, const char* home);

// The text of a new settings file: every setting at its default, commented.
std::string default_config_text();

// Reads the settings in text into settings. A line that cannot be used adds
// a one-line warning "FILE:LINE: what is wrong" and is skipped.
void parse_config(const std::string& text, const std::string& file_name, WindowSettings* settings,
                  std::vector<std::string>* warnings);

// Settings files above this are refused: the defaults are 600 bytes.
constexpr long config_file_limit = 64 * 1024;

// Reads the file at path as the key-script reader reads (never waiting on a
// FIFO, only a regular file, at most config_file_limit bytes); a file that
// cannot be read is one warning and leaves the defaults. Only when nothing
// at all has the name (not even a dangling link) is the file written with
// the defaults, created new (0600, its folders 0700), never through a link.
void load_config(const std::string& path, WindowSettings* settings, std::vector<std::string>* warnings);

}  // namespace host
