// SPDX-License-Identifier: GPL-2.0-or-later
// Tune texts from untrusted bytes: the interpreter builds its tone list and
// the player plays it from the timer tick to its end.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "sound/tune_player.h"

namespace {
std::string text;

void play() {
    sound_on = 1;
    play_tune(text.c_str());
    // Long notes take long: the player must hold, not reach the end.
    for (int polls = 0; polls < 20000 && tune_playing(); ++polls) {}
    stop_tune();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    text.assign(reinterpret_cast<const char*>(data), size);
    text = text.c_str();  // a tune text ends at its first zero
    fuzz_support::run_headless(play, "");
    return 0;
}
