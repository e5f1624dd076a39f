// SPDX-License-Identifier: GPL-2.0-or-later
// The files and directories named by command-line options, checked before
// a program starts: a run that cannot write its transcript or read its key
// script stops with a message instead of running without them.
#pragma once
#include <string>

namespace host {

// Key scripts above this are refused: no person types a megabyte of keys.
constexpr long key_script_limit = 1 << 20;

// Reads a small text file the user gives a program (a key script, the
// settings file); false with a one-line reason "cannot read WHAT PATH: ..."
// or "WHAT PATH is larger than N KiB" when the path is not a regular file
// (a directory, a FIFO, a device), cannot be read, or holds more than
// limit bytes. Never waits on a FIFO, and never reads more than the limit.
bool read_small_file(const std::string& path, long limit, const std::string& what, std::string* text,
                     std::string* error);

// Reads a key script; false with a one-line reason when the path is not a
// regular file (a directory, a FIFO, a device such as /dev/zero), cannot be
// read, or is larger than key_script_limit. Never waits on a FIFO.
bool read_key_script_file(const std::string& path, std::string* text, std::string* error);

// Creates the transcript file (or finds it) as a regular file it can write;
// false with a reason otherwise. The file is not emptied here.
bool check_transcript_file(const std::string& path, std::string* error);

// Writes text as a new file only where nothing is, not even a link (even a
// dangling one), readable by its owner alone; a file left half written is
// removed. False when nothing was written.
bool write_new_private_file(const std::string& path, const std::string& text);

// True when nothing at all has this name (no file, no directory, no link).
bool nothing_named(const std::string& path);

// Creates the directory and its parents, as mkdir -p; false with a reason
// when it cannot be made or something other than a directory has its name.
bool make_shots_directory(const std::string& path, std::string* error);

}  // namespace host
