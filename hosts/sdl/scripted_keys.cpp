// SPDX-License-Identifier: GPL-2.0-or-later
// Key scripts on the real clock.
#include "hosts/sdl/scripted_keys.h"

#include <utility>

#include "pc/keyboard.h"

namespace sdl_host {

using host::ScriptItem;

ScriptedKeys::ScriptedKeys(std::shared_ptr<const host::KeyScript> script, ShotFunction shot)
    : script_(std::move(script)), items_(script_->items), shot_(std::move(shot)) {}

void ScriptedKeys::push(const ScriptItem& key) {
    // A full buffer loses the key, as the PC's keyboard interrupt would.
    pc::kbd_push(key.ch, key.scan);
}

void ScriptedKeys::take_shots() {
    while (next_ < items_.size() && items_[next_].kind == ScriptItem::shot) {
        if (shot_) shot_(script_->shot_name(items_[next_]));
        ++next_;
    }
}

void ScriptedKeys::type_due(uint64_t now_ms) {
    while (next_ < items_.size() && items_[next_].kind == ScriptItem::wait) {
        uint64_t due = last_key_ms_ + uint64_t{items_[next_].hundredths} * 10;
        if (now_ms < due) return;
        ++next_;
        take_shots();
        if (next_ < items_.size() && items_[next_].kind == ScriptItem::key) push(items_[next_++]);
        // The next wait counts from when this key was due, so a script keeps
        // its rhythm even when the program was late to look.
        last_key_ms_ = due;
    }
}

bool ScriptedKeys::type_untimed(uint64_t now_ms) {
    take_shots();
    if (next_ >= items_.size() || items_[next_].kind != ScriptItem::key) return false;
    push(items_[next_++]);
    last_key_ms_ = now_ms;
    return true;
}

int64_t ScriptedKeys::ms_until_due(uint64_t now_ms) const {
    if (next_ >= items_.size() || items_[next_].kind != ScriptItem::wait) return -1;
    uint64_t due = last_key_ms_ + uint64_t{items_[next_].hundredths} * 10;
    return due > now_ms ? static_cast<int64_t>(due - now_ms) : 0;
}

}  // namespace sdl_host
