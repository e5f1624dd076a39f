// SPDX-License-Identifier: GPL-2.0-or-later
// Letters as the programs compare them: only a-z fold to A-Z; every other
// character, those of the PC's upper half included, stays as it is.
#pragma once

inline char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline unsigned char ascii_upper(unsigned char c) {
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
