// SPDX-License-Identifier: GPL-2.0-or-later
// Answer entry and name matching.
#include "game/answer_matching.h"
#include "screen/colour_roles.h"

#include <cstdio>
#include <cstring>

#include "screen/keys.h"
#include "screen/text.h"
#include "sound/tune_player.h"
#include "states/geography.h"
#include "states/letters.h"
#include "states/settings.h"

char entry_text[entry_limit + 1] = {};
int16_t entry_length = 0;
char name_keys[state_count][sound_key_size] = {};
char other_spelling_keys[other_spelling_count][sound_key_size] = {};

namespace {

constexpr int16_t answer_row = 24, message_row = 23;

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

int16_t read_answer() {
    move_text_cursor(0, answer_row);
    std::memset(entry_text, 0, sizeof entry_text);
    flush_keys();
    entry_length = 0;
    for (;;) {
        int16_t key = get_key(1);
        if (key == key_return) return entry_length;
        if (key == key_escape) return answer_leave;
        if (key == key_backspace) {
            if (entry_length > 0) {
                entry_length -= 1;
                entry_text[entry_length] = 0;
                erase_char();
            }
            continue;
        }
        if (entry_length == entry_limit || !(is_letter(static_cast<char>(key)) || key == ' ')) {
            blip();
            continue;
        }
        entry_text[entry_length++] = static_cast<char>(key);
        put_char(key);
        // A leading space shows but is not kept: the entry starts at the next letter.
        if (key == ' ' && entry_length == 1) {
            entry_length = 0;
            entry_text[0] = 0;
        }
    }
}

bool names_equal(const char* text, const char* name, int n) {
    if (static_cast<int>(std::strlen(name)) != n) return false;
    for (int i = 0; i < n; ++i)
        if (ascii_upper(text[i]) != ascii_upper(name[i])) return false;
    return true;
}

bool is_help(const char* text) { return names_equal(text, "HELP", 4); }

char letter_code(char c) {
    // clang-format off
    switch (ascii_upper(c)) {
    case 'B': case 'F': case 'P': case 'V':
        return '1';
    case 'C': case 'G': case 'J': case 'K': case 'Q': case 'X':
        return '2';
    case 'D': case 'T':
        return '3';
    case 'L':
        return '4';
    case 'M': case 'N':
        return '5';
    case 'R':
        return '6';
    case 'S': case 'Z':
        return '7';
    default:
        return 0;
    }
    // clang-format on
}

void sound_alike_key(const char* text, char* key) {
    int i = 0;
    while (text[i] && !is_letter(text[i])) ++i;
    int k = 0;
    if (text[i]) {
        // The first letter is kept as it is and never merged with the one after it.
        key[k++] = ascii_upper(text[i++]);
        int codes = 0;
        while (codes < 3 && text[i]) {
            char c = ascii_upper(text[i]);
            char n = ascii_upper(text[i + 1]);
            // Of a run of equal letters only the last one is coded.
            if (c != n) {
                char code = letter_code(c);
                if (code) {
                    key[k++] = code;
                    ++codes;
                }
            }
            ++i;
        }
    }
    key[k] = 0;
}

void compute_name_keys() {
    for (int s = 0; s < state_count; ++s) sound_alike_key(current_names[s], name_keys[s]);
    for (int i = 0; i < other_spelling_count; ++i)
        sound_alike_key(other_capital_spellings[i].name, other_spelling_keys[i]);
}

int shared_words(const char* text, const char* name) {
    int shared = 0;
    for (const char* word = text; *word;) {
        int n = 0;
        while (word[n] && word[n] != ' ') ++n;
        for (const char* other = name; n > 0 && *other;) {
            int m = 0;
            while (other[m] && other[m] != ' ') ++m;
            bool same = m == n;
            for (int i = 0; same && i < n; ++i) same = ascii_upper(word[i]) == ascii_upper(other[i]);
            if (same) {
                ++shared;
                break;
            }
            other += m;
            while (*other == ' ') ++other;
        }
        word += n;
        while (*word == ' ') ++word;
    }
    return shared;
}

namespace {

// The state whose name (or, in capital mode, other spelling) has the typed
// key; of several, the one sharing the most whole words with the typed text,
// then the first.
int sound_alike_match(const char* text) {
    char typed_key[sound_key_size];
    sound_alike_key(text, typed_key);
    int best = no_match, best_words = -1;
    auto consider = [&](int state, const char* key, const char* name) {
        if (std::strcmp(key, typed_key) != 0) return;
        int words = shared_words(text, name);
        if (words > best_words || (words == best_words && state < best)) {
            best = state;
            best_words = words;
        }
    };
    for (int s = 0; s < state_count; ++s) consider(s, name_keys[s], current_names[s]);
    if (capital_mode)
        for (int i = 0; i < other_spelling_count; ++i)
            consider(other_capital_spellings[i].state, other_spelling_keys[i], other_capital_spellings[i].name);
    return best;
}

}  // namespace

int resolve_answer(const char* text, int length) {
    for (int i = 0; i < state_count; ++i)
        if (names_equal(text, current_names[i], length)) return i;
    if (capital_mode)
        for (const OtherSpelling& other : other_capital_spellings)
            if (names_equal(text, other.name, length)) return other.state;
    clear_line(message_row);
    clear_line(answer_row);
    std::snprintf(message_buffer, message_buffer_size, "%s isn't a %s!", text, capital_mode ? "capital" : "state");
    draw_text(0, message_row, colour_text, colour_background, 0, message_buffer);
    int j = sound_alike_match(text);
    if (j == no_match) return no_match;
    std::snprintf(message_buffer, message_buffer_size, "Do you mean %s (y/n) ? ", current_names[j]);
    draw_text(0, answer_row, colour_text, colour_background, 0, message_buffer);
    for (;;) {
        char answer = ascii_upper(static_cast<char>(get_key(1)));
        if (answer == 'Y') {
            clear_line(answer_row);
            return j;
        }
        if (answer == 'N') {
            clear_line(answer_row);
            return no_match;
        }
        blip();
    }
}
