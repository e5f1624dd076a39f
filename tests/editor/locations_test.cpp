// SPDX-License-Identifier: GPL-2.0-or-later
// Where the editor finds the question disk: the second word of define.kvd.
#include <gtest/gtest.h>

#include <string>

#include "editor/editor_locations.h"
#include "editor_machine.h"

using namespace editor_test;

TEST(ReadLocations, TheSecondWordIsTheQuestionDisk) {
    struct Case {
        const char* file;  // nullptr: no define.kvd
        const char* question;
    } cases[] = {
        {"B:\r\nA:\r\n", "A:"},
        {"C:\\KORV\\PICS\\\r\nC:\\KORV\\QUEST\\\r\n", "C:\\KORV\\QUEST\\"},
        {"  B:   \n\n  Q\\  \r\n", "Q\\"},
        {"B:\r\n", ""},  // one word: the current directory
        {"", ""},
        {nullptr, ""},
        {"B:\r\nC:\\A_VERY_LONG_DIRECTORY_NAME\\OF_SETS\\\r\n", "C:\\A_VERY_LONG_DIRECTORY_NAME"},  // cut to 29
    };
    for (const Case& c : cases) {
        GameDir dir;
        fs::remove(dir.path() / "define.kvd");
        if (c.file) write_bytes(dir.path() / "define.kvd", c.file);
        fs::path previous = fs::current_path();
        fs::current_path(dir.path());
        editor_machine();
        std::snprintf(question_path, sizeof question_path, "left over");
        read_locations();
        fs::current_path(previous);
        EXPECT_STREQ(question_path, c.question) << (c.file ? c.file : "(none)");
        EXPECT_STREQ(picture_path, "");
    }
    question_path[0] = 0;
}
