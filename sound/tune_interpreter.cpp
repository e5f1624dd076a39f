// SPDX-License-Identifier: GPL-2.0-or-later
// The music language: a tune text is turned at once into the tone list, so
// that the tick routine has nothing to compute.
//
//   T n  tempo, quarter notes a minute (1-999)     L n  default length (1-128)
//   O n  octave (0-6)                              MN ML MS MZ  style 7/8, 1/1, 3/4, 3/8
//   A-G  a note, then + or # (sharp) or - (flat), then a length and dots
//   P    a rest, N n  note n (0-84, 0 a rest), each with a length and dots
//   space and ; are ignored. Letters are case-blind.
#include <cstdint>

#include "pc/trace.h"
#include "sound/tune_playback.h"
#include "sound/tune_player.h"
#include "states/letters.h"

namespace {

// Octave 4, indexed by 2 x (letter - 'A') + 1, plus 1 for a sharp, minus 1
// for a flat. B sharp, C flat, E sharp and F flat have no entry (0).
constexpr uint16_t note_divisors[15] = {1437, 1356, 1280, 1208, 0,    2280, 2152, 2032,
                                        1918, 1810, 0,    1708, 1612, 1522, 1437};
// Semitones C, C sharp ... B of the N command as indices of note_divisors.
constexpr uint16_t semitone_index[12] = {5, 6, 7, 8, 9, 11, 12, 13, 14, 1, 2, 3};

// Player ticks in a whole note at one quarter note a minute (72.8 x 240).
constexpr int64_t whole_note_ticks = 17472;

// The list closes with the end entry; appending a note must leave room for it.
constexpr int list_limit = 254;

struct Style {
    int64_t num, den;  // the part of a note's time during which it sounds
};
constexpr Style style_normal{7, 8}, style_legato{1, 1}, style_staccato{3, 4}, style_z{3, 8};

// Beyond this many dots a note's rounded ticks can no longer change (each dot
// adds half the one before), so further dots are read but not counted. This
// keeps the arithmetic in range for any number of dots.
constexpr int counted_dots = 32;

// An optional sign and the digits after it, as far as they go, in wrapping
// 16-bit arithmetic (so T65656 is T120: kept, as the language always read
// numbers). Present when a sign or a digit was taken; a sign alone is 0.
bool read_number(const unsigned char*& p, int16_t& value) {
    bool present = false, negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
        present = true;
    }
    uint16_t v = 0;
    while (*p >= '0' && *p <= '9') {
        v = static_cast<uint16_t>(v * 10 + (*p - '0'));
        ++p;
        present = true;
    }
    if (negative) v = static_cast<uint16_t>(0u - v);
    value = static_cast<int16_t>(v);
    return present;
}

// A number that must be present and in low..high; `setting` changes only then.
bool read_number_in(const unsigned char*& p, int16_t low, int16_t high, int16_t& setting) {
    int16_t value;
    if (!read_number(p, value) || value < low || value > high) return false;
    setting = value;
    return true;
}

// The divisor of table index i in octave o: shifted right above octave 4,
// left at 4 and below, in 16 bits.
uint16_t pitch_divisor(int i, int o) {
    uint16_t d = note_divisors[i];
    return o > 4 ? static_cast<uint16_t>(d >> (o - 4)) : static_cast<uint16_t>(d << (4 - o));
}

// Sounding and silent ticks of a note of length l with `dots` dots at tempo t.
// The total is rounded half up; a one-tick note sounds whole.
void note_ticks(int16_t length, int dots, int16_t tempo, Style style, int64_t& sounding, int64_t& silent) {
    int64_t d = 1, l = length;
    for (int k = 0; k < dots && k < counted_dots; ++k) {
        d = 2 * d + 1;
        l = 2 * l;
    }
    int64_t a = d * whole_note_ticks;
    int64_t b = l * tempo;
    int64_t total = (a + b / 2) / b;
    if (total <= 1) {
        sounding = total;
        silent = 0;
        return;
    }
    sounding = (a * style.num + (b * style.den) / 2) / (b * style.den);
    silent = total - sounding;
}

void append(int& count, uint16_t divisor, int64_t ticks) {
    tone_list[count].divisor = divisor;
    tone_list[count].ticks = static_cast<uint16_t>(ticks);
    ++count;
}

// The settings a tune's commands change as it is read.
struct TuneSettings {
    int16_t tempo = 120, default_length = 4, octave = 4;
    Style style = style_normal;
};

enum class Read { not_this, done, damaged };

// The commands that change a setting: T, L, O and M with its style letter.
Read read_setting(unsigned char c, const unsigned char*& p, TuneSettings& t) {
    if (c == 'T') return read_number_in(p, 1, 999, t.tempo) ? Read::done : Read::damaged;
    if (c == 'L') return read_number_in(p, 1, 128, t.default_length) ? Read::done : Read::damaged;
    if (c == 'O') return read_number_in(p, 0, 6, t.octave) ? Read::done : Read::damaged;
    if (c != 'M') return Read::not_this;
    unsigned char s = ascii_upper(*p);
    if (s == 'N')
        t.style = style_normal;
    else if (s == 'L')
        t.style = style_legato;
    else if (s == 'S')
        t.style = style_staccato;
    else if (s == 'Z')
        t.style = style_z;
    else
        return Read::damaged;
    ++p;
    return Read::done;
}

// The pitch of a note command (P, N with its number, A to G with a sharp or
// flat): false when it is no note or a damaged one.
bool read_pitch(unsigned char c, const unsigned char*& p, int16_t octave, uint16_t* divisor) {
    if (c == 'P') {
        *divisor = silence_divisor;
        return true;
    }
    if (c == 'N') {
        int16_t value = 0;
        if (!read_number_in(p, 0, 84, value)) return false;
        // The note's own octave: the octave setting is neither used nor changed.
        *divisor = value == 0 ? silence_divisor : pitch_divisor(semitone_index[value % 12], value / 12);
        return true;
    }
    if (c < 'A' || c > 'G') return false;
    int i = 2 * (c - 'A') + 1;
    if (*p == '+' || *p == '#') {
        ++i;
        ++p;
    } else if (*p == '-') {
        --i;
        ++p;
    }
    if (note_divisors[i] == 0) return false;
    *divisor = pitch_divisor(i, octave);
    return true;
}

// A note's own length, if it has one, and its dots; false when the length is out of range.
bool read_length(const unsigned char*& p, int16_t default_length, int16_t* length, int* dots) {
    int16_t value = 0;
    *length = default_length;
    if (read_number(p, value)) {
        if (value < 1 || value > 128) return false;
        *length = value;
    }
    *dots = 0;
    while (*p == '.') {
        ++*dots;
        ++p;
    }
    return true;
}

}  // namespace

int play_tune(const char* text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    if (*p == 0) return tune_playing();

    stop_tune();
    tone_list[0] = ToneEntry{silence_divisor, 1};  // lead-in: the first tone starts on the first tick
    int count = 1;
    TuneSettings settings;
    int result = 1;

    for (;;) {
        unsigned char c = ascii_upper(*p);
        if (c == 0) break;
        ++p;
        Read setting = read_setting(c, p, settings);
        if (setting == Read::done) continue;
        if (c == ' ' || c == ';') continue;
        uint16_t divisor = 0;
        int16_t length = 0;
        int dots = 0;
        if (setting == Read::damaged || !read_pitch(c, p, settings.octave, &divisor) ||
            !read_length(p, settings.default_length, &length, &dots)) {
            result = -1;
            break;
        }
        int64_t sounding, silent;
        note_ticks(length, dots, settings.tempo, settings.style, sounding, silent);
        if (sounding != 0) append(count, divisor, sounding);
        if (silent != 0) append(count, silence_divisor, silent);
        // The note that reaches the limit is kept and played.
        if (count >= list_limit) {
            result = -1;
            break;
        }
    }

    // The entry count in the transcript is the number of entries before the
    // end entry, the lead-in included.
    tone_list[count] = ToneEntry{end_divisor, 0};
    start_playback(tone_list);
    pc::tracef("tune %Q -> %d %d", text, result, count);
    pc::note_activity();
    return result;
}
