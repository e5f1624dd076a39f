// SPDX-License-Identifier: GPL-2.0-or-later
// Key scripts and times of day for the headless host and scripted SDL runs.
#include "hosts/common/key_script.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc/keyboard.h"

namespace host {

int64_t parse_time_of_day(const std::string& text) {
    int h = 0, m = 0, s = 0, hh = 0;
    char extra = 0;
    int n = std::sscanf(text.c_str(), "%2d:%2d:%2d.%2d%c", &h, &m, &s, &hh, &extra);
    if (n == 3) {
        if (std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &extra) != 3) return -1;
        hh = 0;
    } else if (n != 4) {
        return -1;
    }
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || hh < 0 || hh > 99) return -1;
    return ((h * 60LL + m) * 60 + s) * 1000 + hh * 10;
}

namespace {

struct NamedKey {
    const char* name;
    uint8_t ch, scan;
};

// clang-format off
const NamedKey named_keys[] = {
    {"Enter", 0x0D, pc::scan::enter}, {"Esc", 0x1B, pc::scan::esc},     {"Space", 0x20, pc::scan::space},
    {"Up", 0, pc::scan::up},          {"Down", 0, pc::scan::down},      {"Left", 0, pc::scan::left},
    {"Right", 0, pc::scan::right},    {"Ins", 0, pc::scan::ins},        {"Del", 0, pc::scan::del},
    {"Bksp", 0x08, pc::scan::backspace}, {"Tab", 0x09, pc::scan::tab},
    {"Home", 0, pc::scan::home},      {"End", 0, pc::scan::end},        {"PgUp", 0, pc::scan::page_up},
    {"PgDn", 0, pc::scan::page_down},
    {"F1", 0, pc::scan::f1},          {"F2", 0, pc::scan::f1 + 1},      {"F3", 0, pc::scan::f1 + 2},
    {"F4", 0, pc::scan::f1 + 3},      {"F5", 0, pc::scan::f1 + 4},      {"F6", 0, pc::scan::f1 + 5},
    {"F7", 0, pc::scan::f1 + 6},      {"F8", 0, pc::scan::f1 + 7},      {"F9", 0, pc::scan::f1 + 8},
    {"F10", 0, pc::scan::f10},        {"F11", 0, pc::scan::f11},        {"F12", 0, pc::scan::f12},
    {"Ctrl-Break", 0, 0},
};
// clang-format on

bool same_word(const std::string& a, const char* b) {
    size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool parse_braced(const std::string& word, ScriptItem* item, std::vector<std::string>* names, std::string* error) {
    for (const auto& k : named_keys) {
        if (same_word(word, k.name)) {
            item->kind = ScriptItem::key;
            item->ch = k.ch;
            item->scan = k.scan;
            return true;
        }
    }
    if (word.size() == 5 && (same_word(word.substr(0, 4), "Alt-") || same_word(word.substr(0, 4), "Alt+")) &&
        std::isalpha(static_cast<unsigned char>(word[4]))) {
        item->kind = ScriptItem::key;
        item->ch = 0;  // Alt+letter has no character
        item->scan = pc::scan::of_letter(word[4]);
        return true;
    }
    if (word.size() == 6 && (same_word(word.substr(0, 5), "Ctrl-") || same_word(word.substr(0, 5), "Ctrl+")) &&
        std::isalpha(static_cast<unsigned char>(word[5]))) {
        item->kind = ScriptItem::key;
        item->ch = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(word[5])) - 'A' + 1);
        item->scan = pc::scan::of_letter(word[5]);
        return true;
    }
    if (word.size() > 5 && same_word(word.substr(0, 5), "wait ")) {
        char* end = nullptr;
        long n = std::strtol(word.c_str() + 5, &end, 10);
        if (end && *end == 0 && n >= 0 && n <= 100000000) {
            item->kind = ScriptItem::wait;
            item->hundredths = static_cast<uint32_t>(n);
            return true;
        }
    }
    if (word.size() > 5 && same_word(word.substr(0, 5), "shot ")) {
        std::string name = word.substr(5);
        bool ok = !name.empty();
        for (char c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') ok = false;
        if (ok) {
            item->kind = ScriptItem::shot;
            item->hundredths = static_cast<uint32_t>(names->size());
            names->push_back(name);
            return true;
        }
        *error = "bad shot name {" + word + "} (letters, digits, - _ . only)";
        return false;
    }
    *error = "unknown key {" + word + "}";
    return false;
}

}  // namespace

bool parse_key_script(const std::string& text, KeyScript* script, std::string* error) {
    script->items.clear();
    script->shot_names.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        ScriptItem item;
        if (c == '{') {
            size_t close = text.find('}', i + 1);
            if (close == std::string::npos) {
                *error = "unclosed { in key script";
                return false;
            }
            if (!parse_braced(text.substr(i + 1, close - i - 1), &item, &script->shot_names, error)) return false;
            i = close;
        } else if (c == '\n' || c == '\r') {
            continue;  // line breaks in a script file only lay it out; {Enter} types RETURN
        } else {
            item.ch = c;
            item.scan = pc::scan::of_char(c);
        }
        script->items.push_back(item);
    }
    script->items.shrink_to_fit();
    return true;
}

}  // namespace host
