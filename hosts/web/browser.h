// SPDX-License-Identifier: GPL-2.0-or-later
// What the web host asks of the browser. Each function is written in
// JavaScript (js/browser_library.js) and works on the page's objects: the
// canvas, the key queue the keyboard handlers fill, the Web Audio speaker,
// the clocks and the persistent disks.
#pragma once
#include <cstdint>

extern "C" {

// performance.now(): milliseconds on the page's monotonic clock.
double korv_web_now_ms();
// The browser's local time of day, in milliseconds since midnight.
double korv_web_local_time_ms();

// Draws RGBA pixels (4 bytes a pixel, row by row) into the canvas, which
// takes this size.
void korv_web_present(const uint8_t* rgba, int width, int height);

// The next key press the keyboard handlers queued, or -1 when there is none.
// The value is kind * 0x10000 + a * 0x100 + b (see web_keys.h).
int korv_web_next_key();

// The speaker changed at this time on the page's clock (performance.now()).
void korv_web_speaker(double at_ms, int on, int divisor);
// The speaker's two filters, as the desktop host's synthesizer has them
// (hosts/common/speaker_synth.h): told once, at start-up.
void korv_web_speaker_filters(double high_pass_hz, double low_pass_hz, double low_pass_limit);

// One line of the transcript, handed to the page (test runs only).
void korv_web_transcript(const char* line, double at_ms);
// A text the program drew ("text COL ROW COLOUR BACKGROUND XOR \"TEXT\"") or a
// change of screen mode ("mode N"), as the transcript words them; always
// passed, for the page's reading of the screen.
void korv_web_screen_event(const char* event);

// Whether the page's "Colour-safe" switch is on (asked at each present).
int korv_web_colour_safe();

// A record of the trip log ended: its CSV line (records/records_csv.h) with
// the date and time left empty, and how many hundredths ago it began.
void korv_web_record(const char* csv_line, int began_hundredths_ago);

// Prepares the disks of the virtual PC from the bundled ones and the files
// kept in the browser from earlier visits.
void korv_web_prepare_disks();
// Starts fetching the bundled picture disk (once); whether it has come.
void korv_web_fetch_pictures();
int korv_web_pictures_ready();
// Writes the files of the disks back to the browser's storage now.
void korv_web_sync_files();

// A file the program needed could not be made, and why: the page says so.
void korv_web_file_problem(const char* line);

// The program ended with this exit code; the page says so and offers the programs.
void korv_web_program_ended(int exit_code);

// Gives the browser its turn (Asyncify): returns after `ms` milliseconds,
// or sooner when `wake_on_key` is set and a key arrives. `ms` 0 returns as
// soon as the browser has run its pending tasks.
void korv_web_sleep(double ms, int wake_on_key);
// Never returns: the program has ended and the page takes over.
void korv_web_suspend_forever();
}
