// SPDX-License-Identifier: GPL-2.0-or-later
// The window's read-aloud: what the screen announces (records/live_region.h,
// the same as the page's live region) spoken by eSpeak NG, on a thread of its
// own so that speech never holds up the program.
#pragma once
#include <cstdint>
#include <string>

#include "hosts/common/speech.h"
#include "records/live_region.h"

namespace host {

// Transcript lines in, utterances out to a voice.
class ReadAloud {
public:
    explicit ReadAloud(Speech* speech) : speech_(speech) {}
    // One transcript line ("STAMP EVENT") at now_ms; what was due is said first.
    void line(const std::string& transcript_line, uint64_t now_ms);
    // Says what is due by now_ms.
    void run_until(uint64_t now_ms);
    uint64_t next_due() const { return region_.next_due(); }

private:
    void say_what_was_announced();
    records::LiveRegion region_;
    Speech* speech_;
};

// True for the transcript lines the announcements are made from (texts,
// screen modes, pictures and keys).
bool is_screen_event(const std::string& transcript_line);

// From now on the program's screen is read aloud. Loads eSpeak NG; when it
// cannot, says why in one line on standard error and the program runs on.
void start_read_aloud(const char* program);

}  // namespace host
