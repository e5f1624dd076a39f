// SPDX-License-Identifier: GPL-2.0-or-later
// define.kvd read by the game and by korvset: one reader, so both take the
// same two words from the same bytes (the set-up then cuts a location to
// what the game keeps after completion).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "screen/disks.h"
#include "screen/locations_file.h"
#include "setup/locations.h"
#include "tests/support/files.h"
#include "tests/support/fresh_machine.h"
#include "tests/support/program_rules.h"

namespace fs = std::filesystem;

namespace {

struct Case {
    const char* what;
    std::string file;  // "-": no define.kvd at all
    const char* picture;
    const char* question;
    // What korvset shows, where it differs from the game's.
    const char* setup_picture = nullptr;
    const char* setup_question = nullptr;
};

const std::string forty = "B:\\" + std::string(37, 'P');

const Case cases[] = {
    {"as korvset writes it", "B:\r\nC:\\KORV\\QUIZ\\\r\n", "B:", "C:\\KORV\\QUIZ\\"},
    {"no file", "-", "", ""},
    {"an empty file", "", "", ""},
    {"one word", "B:\r\n", "B:", ""},
    {"Ctrl-Z ends the file", std::string("A:\x1A\r\nB:\r\n"), "A:", ""},
    {"Ctrl-Z at the start",
     std::string("\x1A"
                 "A:\r\nB:\r\n"),
     "", ""},
    {"Ctrl-Z inside a word",
     std::string("A:\\PI\x1A"
                 "CS\\\r\nB:\r\n"),
     "A:\\PI", ""},
    {"Ctrl-Z after both words", std::string("A:\r\nB:\r\n\x1A junk"), "A:", "B:"},
    {"LF, CR, tabs and spaces all part words", "  \tA:\\PICS\\ \n\n B:\rC:\r\n", "A:\\PICS\\", "B:"},
    {"no line end", "A: B:", "A:", "B:"},
    {"a zero byte ends the text of a word", std::string("A:\0X\r\nB:\r\n", 10), "A:", "B:"},
    {"long words: the game keeps 30 and 29, the set-up room for its backslash", forty + "\r\n" + forty + "\r\n",
     "B:\\PPPPPPPPPPPPPPPPPPPPPPPPPPP", "B:\\PPPPPPPPPPPPPPPPPPPPPPPPPP", "B:\\PPPPPPPPPPPPPPPPPPPPPPPPPP",
     "B:\\PPPPPPPPPPPPPPPPPPPPPPPPP"},
};

TEST(LocationsFile, TheGameAndTheSetUpReadTheSameWords) {
    fs::path dir = test_support::scratch_directory("locations_file");
    fs::path previous = fs::current_path();
    fs::current_path(dir);
    for (const Case& c : cases) {
        test_support::fresh_machine("", game_rules);
        fs::remove(dir / locations_file_name);
        if (c.file != "-") test_support::write_bytes(dir / locations_file_name, c.file);

        std::snprintf(picture_path, sizeof picture_path, "left over");
        std::snprintf(question_path, sizeof question_path, "left over");
        read_locations_file();
        EXPECT_STREQ(picture_path, c.picture) << "game: " << c.what;
        EXPECT_STREQ(question_path, c.question) << "game: " << c.what;

        program_rules = setup_rules;
        read_setup_locations();
        EXPECT_STREQ(location_text[picture_location], c.setup_picture ? c.setup_picture : c.picture)
            << "korvset: " << c.what;
        EXPECT_STREQ(location_text[question_location], c.setup_question ? c.setup_question : c.question)
            << "korvset: " << c.what;
    }
    fs::current_path(previous);
    picture_path[0] = question_path[0] = 0;
}

}  // namespace
