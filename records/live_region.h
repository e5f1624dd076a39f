// SPDX-License-Identifier: GPL-2.0-or-later
// What the screen says, in words: the announcements a screen reader or the
// window's read-aloud gets from the programs' own events (the "text", "mode",
// "picture" and "key" lines of the transcript), not from the pixels. The
// page's live region (web/screen_messages.js) makes the same announcements
// from the same events; tests/records/live_region_cases.txt holds the cases
// both are checked against.
//
// The texts drawn close together (a prompt and its message) are one
// announcement once nothing has been drawn for quiet_ms; a text drawn again
// at the same place in that time counts only with its last words. Left out:
// blank texts, single characters (the echo of a typed key), rules of dashes
// and, on the graphics screens, the journey clock's row. The menus are
// pictures: their items are said by name, the one under the arrow at every
// move. HELP's view is one sentence; the file chooser says only the entry
// moved to; the editor's question screen says the field the cursor is in.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace records {

class LiveRegion {
public:
    static constexpr uint64_t quiet_ms = 150;
    static constexpr uint64_t nothing_due = UINT64_MAX;

    // One screen event (a transcript line without its stamp) at now_ms;
    // what was due before it is run first.
    void event(std::string_view event, uint64_t now_ms);
    // Runs what is due by now_ms: texts quiet long enough, a menu's words.
    void run_until(uint64_t now_ms);
    // When something is next due; nothing_due when nothing waits.
    uint64_t next_due() const;
    // The announcements made since the last call, in order.
    std::vector<std::string> take();

private:
    struct Pending {
        std::string place, text;
        int col = 0, row = 0, background = 0;
    };
    enum class TimerKind { flush, menu, field };
    struct Timer {
        uint64_t due = 0;
        TimerKind kind = TimerKind::flush;
        int picture = -1;  // the menu's, for TimerKind::menu
    };
    struct Help {
        std::vector<std::string> sentences, neighbours;
        std::string state;
    };
    struct Editor {
        std::string number;
        std::vector<std::string> rows;  // the field rows' characters as drawn, by row
        const char* field = nullptr;
        bool first = true;
    };

    void announce(const std::string& text);
    void schedule(TimerKind kind, int picture);
    void fire(const Timer& timer);
    void flush();
    void add(const std::string& place, const std::string& text, int col, int row, int background);
    void end_help();
    bool help_text(int row, const std::string& text);
    std::string item_words(int picture, int item) const;
    void show_menu(int picture);
    void menu_key(int code);
    bool option_text(const std::string& text, int background);
    std::string field_text(const char* label) const;
    void say_field();
    bool editor_text(int col, int row, int background, const std::string& raw);
    void text_event(std::string_view rest);

    uint64_t now_ = 0;
    bool graphics_ = true;
    std::vector<Pending> pending_;
    std::vector<Timer> timers_;  // in the order they were set
    int menu_ = -1;              // the menu waiting for its keys, or -1
    int arrow_[4] = {-1, -1, -1, -1};
    std::string sound_, timer_;  // the options in force, "on" or "off"; empty when not known
    bool in_help_ = false;
    Help help_;
    bool in_editor_ = false;
    Editor editor_;
    std::vector<std::string> said_;
};

}  // namespace records
