// SPDX-License-Identifier: GPL-2.0-or-later
// The question game, started by the main menu, and its screen helpers.
#pragma once

// The question game: a question set from the question disk.
void play_questions();

// Clears row 0 and draws the name centred there, colour 2 on a colour-3 bar.
void show_place_name(const char* name);
// Clears the two message rows, 23 and 24.
void clear_message_rows();
// After a wrong answer: the blip (when sound is on) and the response, or the
// default text when the response is empty, on rows 23-24 for 2.5 seconds.
void say_wrong(const char* response, const char* default_text);
