// SPDX-License-Identifier: GPL-2.0-or-later
// Key scripts and times of day, as the headless host and scripted SDL runs
// read them.
//
// Key scripts: plain text is typed as it stands; named keys {Enter} {Esc}
// {Space} {Up} {Down} {Left} {Right} {Ins} {Del} {Bksp} {Tab} {Home} {End}
// {PgUp} {PgDn} {F1}-{F12} {Ctrl-Break} {Alt-S} {Ctrl-D} {Ctrl-C} ({Alt-X},
// {Ctrl-X} for any letter X), {wait N} (the next key is typed
// N hundredths after the previous one, whatever the program is doing), and
// {shot NAME} (a PNG of the screen at that point into the shots directory).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Parses "HH:MM:SS.hh" (the .hh part optional) into milliseconds since midnight; -1 when malformed.
int64_t parse_time_of_day(const std::string& text);

// One scripted key press or command, after parsing.
struct ScriptItem {
    enum Kind { key, wait, shot } kind;
    uint8_t ch = 0, scan = 0;  // key
    uint32_t hundredths = 0;   // wait
    std::string name;          // shot
};
// Parses a key script; on error returns false with a message.
bool parse_key_script(const std::string& text, std::vector<ScriptItem>* items, std::string* error);

}  // namespace host
