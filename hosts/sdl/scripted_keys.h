// SPDX-License-Identifier: GPL-2.0-or-later
// A key script typed into the running window, on the real clock, by the same
// rules as on the headless host: a key with no {wait} before it is typed when
// the program waits for a key; a key after {wait N} is typed N hundredths
// after the previous key was typed (after the start, for the first), whatever
// the program is doing then; {shot NAME} saves the screen at that point. When
// the script is used up the window simply goes on with the real keyboard.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hosts/common/key_script.h"

namespace sdl_host {

class ScriptedKeys {
public:
    using ShotFunction = std::function<void(const std::string& name)>;
    ScriptedKeys(std::shared_ptr<const host::KeyScript> script, ShotFunction shot);

    // Types the keys whose {wait} has run out by now_ms (milliseconds since the start).
    void type_due(uint64_t now_ms);
    // The program waits for a key and the buffer is empty: types the next key
    // if it has no {wait} before it. True when a key was typed.
    bool type_untimed(uint64_t now_ms);
    // Milliseconds until the next timed key is due, or -1 when none is next.
    int64_t ms_until_due(uint64_t now_ms) const;
    // Saves the screenshots that stand next in the script (at the end of a run).
    void take_shots();
    bool done() const { return next_ >= items_.size(); }

private:
    void push(const host::ScriptItem& key);
    std::shared_ptr<const host::KeyScript> script_;
    const std::vector<host::ScriptItem>& items_;
    ShotFunction shot_;
    size_t next_ = 0;
    uint64_t last_key_ms_ = 0;
};

}  // namespace sdl_host
