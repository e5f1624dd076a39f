// SPDX-License-Identifier: GPL-2.0-or-later
// Typing an answer on the bottom row, and matching it against the 50 names in
// use: exactly first, then by a sound-alike key, offering the match with
// "Do you mean %s (y/n) ? ".
#pragma once
#include <cstdint>

#include "states/geography_tables.h"

constexpr int entry_limit = 24;  // characters per typed answer
// The answer of the current turn, as typed, with a terminating zero.
extern char entry_text[entry_limit + 1];
extern int16_t entry_length;

// read_answer's result when the player pressed Escape; otherwise it returns entry_length.
constexpr int16_t answer_leave = -1;
// resolve_answer's result when the answer names no place.
constexpr int no_match = -1;

// Sound-alike keys: a letter and at most three codes.
constexpr int sound_key_size = 5;
extern char name_keys[state_count][sound_key_size];
// The keys of other_capital_spellings, consulted in capital mode.
extern char other_spelling_keys[other_spelling_count][sound_key_size];

// Reads one answer on row 24 into entry_text; answer_leave on Escape, else the length.
int16_t read_answer();

// True when name is exactly n characters long and the first n characters of
// text equal it, a-z folded to A-Z.
bool names_equal(const char* text, const char* name, int n);

// Any answer whose first four letters are h, e, l, p in any case.
bool is_help(const char* text);

// The code digit of a letter ('1'-'7'), or 0 for letters without one and any other character.
char letter_code(char c);

// Writes the sound-alike key of text into key (sound_key_size bytes).
void sound_alike_key(const char* text, char* key);

// How many space-separated words of text are also words of name, letter case
// folded (a word counted once).
int shared_words(const char* text, const char* name);

// The keys of current_names and of the other spellings; computed when a series of journeys starts, after
// current_names has been filled.
void compute_name_keys();

// The state number the answer names, or no_match; asks about a near miss on
// rows 23 and 24. In capital mode the other spellings of capitals name their
// state too. Of several names with the typed sound-alike key the one sharing
// the most whole words with the answer is offered, then the first.
int resolve_answer(const char* text, int length);
