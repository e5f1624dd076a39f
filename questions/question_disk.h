// SPDX-License-Identifier: GPL-2.0-or-later
// The question disk: the index file QUESTION.KRV that marks a place as a
// question disk and names it, the question files "%s%s.QST" on it, and the
// listing of the sets found there.
#pragma once
#include <cstdint>

#include "screen/disks.h"

// The index file: 50 bytes, zero but for the disk's name at offset 17.
inline constexpr char index_file_name[] = "QUESTION.KRV";
inline constexpr int index_file_size = 50;
inline constexpr int disk_name_offset = 17;
inline constexpr int disk_name_size = 16;  // the name and its zero
inline constexpr int disk_name_buffer_size = disk_name_size;

inline constexpr char question_file_extension[] = ".QST";
inline constexpr int max_listed_sets = 200;
// A set name: up to 9 characters, as the editor's name entry takes them and
// a slot of file_names holds them. DOS kept the first 8 of a file's name, so
// a new set's file is named by those (set_file_name).
inline constexpr int set_name_length = 9;
inline constexpr int dos_name_length = 8;
// A set name buffer: the name and its zero.
inline constexpr int set_name_size = 10;
// Room for the question-disk location, a set name or the index name, and the extension.
inline constexpr int disk_file_name_size = question_path_limit + set_name_size + 16;

// The sets found by list_question_files, in the order of the directory
// search. Only the first count slots mean anything.
extern char file_names[max_listed_sets][set_name_size];

// "%s%s" of the question-disk location and QUESTION.KRV.
void index_file_path(char* out);
// "%s%s.QST" of the question-disk location and a set name.
void question_file_path(char* out, const char* set_name);
// The 50 bytes of an index file naming the disk (at most 15 characters are kept).
void build_index_image(uint8_t* image, const char* disk_name);

// 0 when QUESTION.KRV can be read at the question-disk location; otherwise
// asks for the disk until it can, and returns 1 when the user gives up with ESC.
int16_t check_question_disk();

// Copies the disk's name into disk_name (at least 16 bytes; empty when the
// index cannot be read), fills file_names and returns how many sets it found.
// A host file is listed when its name before ".QST" has 1 to 9 characters
// (earlier editors saved 9-letter names); longer names do not fit a slot and
// could not be opened by a listed name, so they are no sets.
int list_question_files(char* disk_name);
