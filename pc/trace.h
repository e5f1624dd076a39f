// SPDX-License-Identifier: GPL-2.0-or-later
// The transcript: one line per observable event, stamped with the host's
// time in hundredths since the start. The headless host writes it to a file;
// other hosts only when asked to. Events are added by the layer that knows
// them (draw_text by the screen code, tunes by the sound code ...).
//
// Line forms: "1234 text COL ROW COLOUR BACKGROUND XOR \"TEXT\"", "1234 clear ROW",
// "1234 mode N", "1234 colours BACKGROUND PALETTE", "1234 load \"NAME\" SIZE KIND -> RESULT",
// "1234 picture \"NAME\" -> RESULT", "1234 write \"NAME\" BYTES", "1234 delete \"NAME\" -> RESULT",
// "1234 tune \"TEXT\" -> RESULT ENTRIES", "1234 stop", "1234 tone FREQUENCY DURATION",
// "1234 delay HUNDREDTHS", "1234 key CODE", "1234 console \"TEXT\"", "1234 exit CODE".
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// Adds one event line; the stamp is put in front.
void trace(const std::string& event);
// The same from a printf-style format, for code that keeps to fixed buffers:
// %d, %u, %x, %X (with flags and width) take an int, %s a string, and %Q a
// string written quoted as quoted() does.
void tracef(const char* format, ...);
// A text in double quotes with \" and \\ escaped and other bytes below 0x20
// or above 0x7E written as \xHH.
std::string quoted(std::string_view text);

// Where trace lines go: a file, a memory list (tests), or nowhere.
void trace_to_file(const char* path);
void trace_to_memory(bool on);
std::vector<std::string>& trace_lines();
// Writes what is buffered; false once any line could not be written to the
// file (a full disk), with the reason in *problem ("cannot write the
// transcript PATH: No space left on device") when it is given.
bool trace_flush(std::string* problem = nullptr);
// One more reader of every line as it is made (the trip log, the read-aloud),
// whether or not a file or the memory list takes it; null for none at all.
// A few may read at once; false when there is no room for another.
using TraceObserver = void (*)(const std::string& line);
bool trace_observe(TraceObserver observer);

// Something the program did that a person would notice (drawing, sound,
// delays, file access). The headless host types a key at a second poll of the
// keyboard only when nothing like this happened since the first.
void note_activity();
uint64_t activity_count();

}  // namespace pc
