// SPDX-License-Identifier: GPL-2.0-or-later
// The rules that keep a location within what the game reads, and its completion.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "setup/file_replace.h"
#include "setup/locations.h"

namespace {

TEST(LocationFits, CompletedLengthWithinTheLimit) {
    // clang-format off
    struct Case { int16_t which; int16_t length; char last; bool fits; } cases[] = {
        {picture_location, 0, 0, true},     // saved as a single backslash
        {picture_location, 29, 'x', true},  // 30 with the backslash added
        {picture_location, 30, 'x', false},
        {picture_location, 30, '\\', true},
        {picture_location, 30, ':', true},
        {picture_location, 31, '\\', false},
        {question_location, 28, 'x', true},
        {question_location, 29, 'x', false},
        {question_location, 29, '\\', true},
        {question_location, 30, ':', false},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(location_fits(c.which, c.length, c.last), c.fits) << c.which << " " << c.length << " " << c.last;
}

TEST(CompleteLocation, AppendsABackslashUnlessItEndsInASeparator) {
    struct Case {
        const char* typed;
        const char* completed;
    } cases[] = {
        {"A:", "A:"}, {"B", "B\\"}, {"", "\\"}, {"C:\\GAMES\\", "C:\\GAMES\\"}, {"C:\\GAMES", "C:\\GAMES\\"},
        {"\\", "\\"},
    };
    for (const auto& c : cases) {
        char location[location_buffer_size];
        std::strcpy(location, c.typed);
        complete_location(location);
        EXPECT_STREQ(location, c.completed) << c.typed;
    }
}

}  // namespace
