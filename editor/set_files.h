// SPDX-License-Identifier: GPL-2.0-or-later
// The files the editor writes: question files and the question disk's index.
#pragma once
#include <cstdint>

#include "questions/question_disk.h"

// The file name of a set, "%s%s" + extension of the question-disk location
// and the set's name. The name goes into the file name without its trailing
// spaces, as DOS keeps names, so "MAPS  " is stored as MAPS.QST and listed
// as MAPS, which looks the same. A name longer than 8 characters names the
// file of its first 8, as on DOS ("GEOGRAPHY" is GEOGRAPH.QST), unless an
// earlier editor saved it whole and that file is there. False for a name
// that could reach outside the question disk's location or act as a
// wildcard (a separator, a drive colon, * or ?, a control character) or
// that is blank.
bool set_file_name(char* out, const char* set_name, const char* extension);

// Results of replace_file.
inline constexpr int16_t replace_done = 1, replace_failed = 0, replace_disk_full = -1;

// Writes size bytes as the named file in one step: into a scratch file of
// its own in the same directory (pc::dos_create_scratch), flushed to the
// disk, which then takes the name: the rename is the save. Until
// every byte is written the old file stays as it was; a failed attempt
// removes the temporary file. A full disk, reported either as a short write
// or as an error, gives replace_disk_full.
int16_t replace_file(const char* name, const uint8_t* bytes, int size);

// Removes the scratch files that a save cut short (a power cut, a killed
// editor) left at the question-disk location; the old files are whole.
// Scratch files of an editor saving there now are its own and stay.
void remove_leftover_saves();

// Writes set_table as the set's file: 1 saved, 0 failed, -size when the disk is full.
// With overwrite the set's file must already be there.
int16_t write_set(const char* set_name, int16_t overwrite);
// 1 when a directory search finds the set's file at the question-disk location.
int16_t set_exists(const char* set_name);
