// SPDX-License-Identifier: GPL-2.0-or-later
// The tune player: tunes written in the music language play in the
// background from the timer tick while the game goes on; `tone` sounds one
// tone and returns when it has ended.
#pragma once
#include <cstdint>

// sound_on, the switch that play_if_sound honours, is a run-wide setting.
#include "states/settings.h"

// Interprets the text, starts playing the tone list it built and returns at
// once: 1 when the whole text was read, -1 when it stopped at an error (what
// was built before the error plays all the same). An empty text is a query:
// nothing is stopped and the result is tune_playing().
int play_tune(const char* text);

// play_tune only when sound_on is not 0.
void play_if_sound(const char* text);

// The blip tune, when sound_on is not 0.
void blip();

// 1 while a tune plays, 0 otherwise. Callers wait for a tune's end by calling
// it until it gives 0, so while it reports 1 it lets the machine's time move
// on (a wait for the tune's end), and such loops need no wait of their own.
int tune_playing();

// Stops a playing tune at once (speaker off, timer back to normal); does
// nothing when no tune plays.
void stop_tune();

// Sounds one tone of `frequency` Hz (at least 19, so that the timer divisor
// fits in 16 bits) for `duration` units of 10 ms and returns when it has
// ended. It does not look at sound_on.
void tone(uint16_t frequency, uint16_t duration);
