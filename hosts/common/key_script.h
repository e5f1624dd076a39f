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
#include <memory>
#include <string>
#include <vector>

namespace host {

// Parses "HH:MM:SS.hh" (the .hh part optional) into milliseconds since midnight; -1 when malformed.
int64_t parse_time_of_day(const std::string& text);

// One scripted key press or command, after parsing: eight bytes, so that a
// script of the longest size a file may have (1 MiB) stays small.
struct ScriptItem {
    enum Kind : uint8_t { key, wait, shot } kind = key;
    uint8_t ch = 0, scan = 0;  // key
    uint32_t hundredths = 0;   // wait; for a shot, the index of its name in KeyScript::shot_names
};
static_assert(sizeof(ScriptItem) == 8);
struct KeyScript {
    std::vector<ScriptItem> items;
    std::vector<std::string> shot_names;
    const std::string& shot_name(const ScriptItem& shot) const { return shot_names[shot.hundredths]; }
};
// Parses a key script; on error returns false with a message.
bool parse_key_script(const std::string& text, KeyScript* script, std::string* error);

}  // namespace host
