// SPDX-License-Identifier: GPL-2.0-or-later
// The screen's announcements, made from its events.
#include "records/live_region.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace records {
namespace {

constexpr int clock_row = 21;  // the journey clock, under the map
constexpr int help_row = 24;   // HELP's texts, on the map's bottom row

// The menus, by their pictures: what is said for them.
struct MenuText {
    const char* picture;
    const char* title;  // a title picture: said once, it has no items
    const char* name;
    const char* items[7];
    int count;
    bool keeps;  // the arrow keeps its place when the menu comes back
    int stays;   // Enter on any item but this changes a setting and stays (-1: every item leaves)
};

const MenuText menus[] = {
    {"car.pic", "Korvanto, the fifty United States. A key goes on to the main menu.", nullptr, {}, 0, false, -1},
    {"menu1",
     nullptr,
     "Main menu",
     {"Explore the map: states", "Road trip: states", "Explore the map: capitals", "Road trip: capitals",
      "Question game", "Options", "Exit"},
     7,
     true,
     -1},
    {"menu2",
     nullptr,
     "Options",
     {"Sound on", "Sound off", "Timer on", "Timer off", "Return to the main menu"},
     5,
     false,
     4},
    {"qmenu",
     nullptr,
     "Question editor",
     {"Make a new question set", "Change a question set", "Copy a question set", "Quit"},
     4,
     true,
     -1},
};
constexpr int options_menu = 2;
constexpr int menu_count = static_cast<int>(sizeof menus / sizeof menus[0]);

// The editor's question screen: its fields by row.
const char* field_of_row(int row) {
    switch (row) {
        case 2:
        case 3: return "Question";
        case 5: return "Answer";
        case 7: return "Response for a correct answer";
        case 9: return "Response after the first wrong answer";
        case 11: return "Response after the second wrong answer";
        case 13: return "Response after the third wrong answer";
        default: return nullptr;
    }
}
constexpr int editor_rows = 14;

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool ends_with(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Runs of white space made one space, none at either end.
std::string collapsed(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The text of a transcript string: \" \\ and \xHH (the programs' own glyphs
// beyond ASCII, which have no words: a space) undone.
std::string unquoted(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
        } else if (s[i + 1] == 'x' && i + 3 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 2])) &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 3]))) {
            out += ' ';
            i += 3;
        } else {
            out += s[++i];
        }
    }
    return out;
}

// A number at *s, the space after it taken too; false when there is none.
bool take_number(std::string_view* s, int* value) {
    size_t n = 0;
    while (n < s->size() && std::isdigit(static_cast<unsigned char>((*s)[n]))) ++n;
    if (n == 0 || n > 9) return false;
    *value = std::atoi(std::string(s->substr(0, n)).c_str());
    s->remove_prefix(n);
    if (!s->empty() && s->front() == ' ') s->remove_prefix(1);
    return true;
}

// "Sound on" / "Timer off": which setting and its value.
bool setting_of(std::string_view words, std::string_view* which, std::string_view* value) {
    for (std::string_view w : {"Sound ", "Timer "}) {
        if (!starts_with(words, w)) continue;
        std::string_view v = words.substr(w.size());
        if (v != "on" && v != "off") return false;
        *which = w.substr(0, 5);
        *value = v;
        return true;
    }
    return false;
}

// Names joined as a sentence says them: "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
        out += names[i];
    }
    return out;
}

}  // namespace

void LiveRegion::announce(const std::string& text) {
    if (!text.empty()) said_.push_back(text);
}

std::vector<std::string> LiveRegion::take() {
    std::vector<std::string> out;
    out.swap(said_);
    return out;
}

void LiveRegion::schedule(TimerKind kind, int picture) { timers_.push_back({now_ + quiet_ms, kind, picture}); }

uint64_t LiveRegion::next_due() const {
    uint64_t due = nothing_due;
    for (const Timer& t : timers_) due = std::min(due, t.due);
    return due;
}

void LiveRegion::run_until(uint64_t now_ms) {
    for (;;) {
        // The earliest, and of those the first set.
        auto next = std::min_element(timers_.begin(), timers_.end(),
                                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
        if (next == timers_.end() || next->due > now_ms) break;
        Timer timer = *next;
        timers_.erase(next);
        now_ = std::max(now_, timer.due);
        fire(timer);
    }
    now_ = std::max(now_, now_ms);
}

void LiveRegion::fire(const Timer& timer) {
    switch (timer.kind) {
        case TimerKind::flush: flush(); break;
        case TimerKind::menu:
            if (menu_ == timer.picture) {
                const MenuText& m = menus[menu_];
                announce(std::string(m.name) + ": " + item_words(menu_, arrow_[menu_]) +
                         ". Space moves the arrow, Return chooses.");
            }
            break;
        case TimerKind::field: say_field(); break;
    }
}

void LiveRegion::flush() {
    if (pending_.empty()) return;
    // A move in the file chooser: the entry left is drawn plain, the entry
    // moved to highlighted, and nothing else; only the latter is said.
    const Pending* lit = nullptr;
    int lit_count = 0;
    bool in_list = !graphics_ && pending_.size() >= 2;
    for (const Pending& t : pending_) {
        if (t.col != 5 || t.row < 4 || t.row > 13) in_list = false;
        if (t.background != 0) {
            lit = &t;
            ++lit_count;
        }
    }
    std::string words;
    if (in_list && lit_count == 1) {
        words = lit->text;
    } else {
        for (const Pending& t : pending_) words += (words.empty() ? "" : " ") + t.text;
    }
    pending_.clear();
    announce(words);
}

void LiveRegion::add(const std::string& place, const std::string& text, int col, int row, int background) {
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](const Pending& t) { return t.place == place; }),
                   pending_.end());
    pending_.push_back({place, text, col, row, background});
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.kind == TimerKind::flush; }),
        timers_.end());
    schedule(TimerKind::flush, -1);
}

void LiveRegion::end_help() {
    if (!in_help_) return;
    std::string words;
    for (const std::string& s : help_.sentences) words += (words.empty() ? "" : " ") + s;
    if (!help_.state.empty())
        words += (words.empty() ? "" : " ") + help_.state + " borders " +
                 (help_.neighbours.empty() ? std::string("no other state") : listed(help_.neighbours)) + ".";
    in_help_ = false;
    help_ = Help{};
    add("help", words, -1, -1, 0);
}

bool LiveRegion::help_text(int row, const std::string& text) {
    if (!graphics_) return false;
    if (row != help_row) {
        end_help();
        return false;
    }
    if (starts_with(text, "You're in ") && text.size() > 11 && ends_with(text, ".")) {
        end_help();
        in_help_ = true;
        help_.sentences.push_back(text);
        return true;
    }
    if (!in_help_) return false;
    if (ends_with(text, " borders:"))
        help_.state = text.substr(0, text.size() - 9);
    else if (!help_.state.empty())
        help_.neighbours.push_back(text);
    else
        help_.sentences.push_back(text);
    return true;
}

std::string LiveRegion::item_words(int picture, int item) const {
    std::string words = menus[picture].items[item];
    std::string_view which, value;
    if (setting_of(words, &which, &value) && (which == "Sound" ? sound_ : timer_) == value) words += " (in force)";
    return words;
}

void LiveRegion::show_menu(int picture) {
    const MenuText& m = menus[picture];
    if (m.title) {
        menu_ = -1;
        announce(m.title);
        return;
    }
    if (!m.keeps || arrow_[picture] < 0) arrow_[picture] = 0;
    menu_ = picture;
    // After the texts the options draw with it.
    schedule(TimerKind::menu, picture);
}

void LiveRegion::menu_key(int code) {
    if (menu_ < 0) return;
    const MenuText& m = menus[menu_];
    if (code == 0x20) {
        arrow_[menu_] = (arrow_[menu_] + 1) % m.count;
        announce(item_words(menu_, arrow_[menu_]));
    } else if (code == 0x0D) {
        int item = arrow_[menu_];
        if (m.stays < 0 || item == m.stays) {
            menu_ = -1;
            return;
        }
        std::string_view which, value;
        if (!setting_of(m.items[item], &which, &value)) return;
        (which == "Sound" ? sound_ : timer_) = std::string(value);
        announce(std::string(which == "Sound" ? "The sound is " : "The timer is ") + std::string(value) + ".");
    }
}

bool LiveRegion::option_text(const std::string& text, int background) {
    for (std::string_view w : {"Sound ", "Timer "}) {
        if (!starts_with(text, w)) continue;
        std::string_view v = std::string_view(text).substr(w.size());
        if (v != "ON" && v != "OFF") continue;
        if (background == 0) (w == "Sound " ? sound_ : timer_) = v == "ON" ? "on" : "off";
        return true;
    }
    return text == "RETURN to Main Menu";
}

std::string LiveRegion::field_text(const char* label) const {
    std::string joined;
    for (int row = 0; row < editor_rows; ++row) {
        const char* f = field_of_row(row);
        if (!f || std::strcmp(f, label) != 0) continue;
        if (row > 0 && field_of_row(row - 1) == f) joined += ' ';
        joined += editor_.rows[static_cast<size_t>(row)];
    }
    return collapsed(joined);
}

void LiveRegion::say_field() {
    if (!in_editor_ || !editor_.field) return;
    std::string text = field_text(editor_.field);
    std::string words = (text.empty() ? "empty" : text);
    if (text.empty() || !std::strchr(".!?", text.back())) words += ".";
    announce((editor_.first ? "Question " + editor_.number + ". " : std::string()) + editor_.field + ": " + words);
    editor_.first = false;
}

bool LiveRegion::editor_text(int col, int row, int background, const std::string& raw) {
    std::string trimmed = collapsed(raw);
    if (row == 0 && starts_with(trimmed, "QUESTION ")) {
        std::string_view number = std::string_view(trimmed).substr(9);
        if (!number.empty() && std::all_of(number.begin(), number.end(),
                                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
            in_editor_ = true;
            editor_ = Editor{};
            editor_.number = std::string(number);
            editor_.rows.assign(editor_rows, std::string());
            return true;
        }
    }
    if (!in_editor_) return false;
    if (const char* f = field_of_row(row)) {
        std::string& chars = editor_.rows[static_cast<size_t>(row)];
        size_t end = static_cast<size_t>(col) + raw.size();
        if (chars.size() < end) chars.resize(end, ' ');
        chars.replace(static_cast<size_t>(col), raw.size(), raw);
        // The cursor is the character drawn highlighted.
        if (background != 0 && raw.size() == 1 && editor_.field != f) {
            editor_.field = f;
            schedule(TimerKind::field, -1);
        }
        return true;
    }
    // The labels, the option line and the help lines under the fields are
    // the screen's own (its messages come on rows 16 to 18).
    return row <= 13 || row == 15 || (row >= 19 && row <= 22);
}

void LiveRegion::text_event(std::string_view rest) {
    // COL ROW COLOUR BACKGROUND XOR "TEXT"
    int col = 0, row = 0, colour = 0, background = 0, xor_mode = 0;
    if (!take_number(&rest, &col) || !take_number(&rest, &row) || !take_number(&rest, &colour) ||
        !take_number(&rest, &background) || !take_number(&rest, &xor_mode))
        return;
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') return;
    std::string raw = unquoted(rest.substr(1, rest.size() - 2));
    if (!graphics_ && editor_text(col, row, background, raw)) return;
    std::string text = collapsed(raw);
    if (text.size() < 2 || text.find_first_not_of("-=_*.") == std::string::npos) return;
    if (graphics_ && row == clock_row) return;
    if (menu_ == options_menu && option_text(text, background)) return;
    if (help_text(row, text)) return;
    add(std::to_string(row) + "," + std::to_string(col), text, col, row, background);
}

void LiveRegion::event(std::string_view event, uint64_t now_ms) {
    run_until(now_ms);
    if (starts_with(event, "mode ")) {
        std::string_view rest = event.substr(5);
        int mode = 0;
        if (!take_number(&rest, &mode) || !rest.empty()) return;
        graphics_ = mode >= 4;
        menu_ = -1;
        in_editor_ = false;
        end_help();
    } else if (starts_with(event, "picture \"")) {
        std::string_view rest = event.substr(9);
        size_t quote = rest.find('"');
        if (quote == std::string_view::npos || rest.substr(quote) != "\" -> 1") return;
        std::string_view name = rest.substr(0, quote);
        menu_ = -1;
        for (int i = 0; i < menu_count; ++i)
            if (name == menus[i].picture) show_menu(i);
    } else if (starts_with(event, "key 0x")) {
        std::string_view hex = event.substr(6);
        if (hex.empty() || hex.size() > 4 ||
            !std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return;
        menu_key(static_cast<int>(std::strtol(std::string(hex).c_str(), nullptr, 16)));
    } else if (starts_with(event, "text ")) {
        text_event(event.substr(5));
    }
}

}  // namespace records
