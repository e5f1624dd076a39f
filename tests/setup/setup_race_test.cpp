// SPDX-License-Identifier: GPL-2.0-or-later
// Two set-ups leaving their form at once: each writes define.kvd through a
// scratch file of its own, so both succeed (neither says "Unable to setup
// definitions file.") and define.kvd is one of them, whole.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "pc/dos_files.h"
#include "setup/file_replace.h"
#include "setup/setup_main.h"
#include "tests/support/files.h"
#include "tests/support/fresh_machine.h"
#include "tests/support/held_program.h"

namespace {

namespace fs = std::filesystem;
using test_support::HeldProgram;

// One set-up in a process of its own writing define.kvd with text in dir;
// exit code 0 when it was saved, 1 when it failed.
HeldProgram start_setup(const fs::path& dir, const std::string& text) {
    return test_support::start_held([=](const std::function<void()>& hold) {
        test_support::fresh_machine("", setup_program_rules);
        hold();
        pc::map_drive('B', dir.string());
        return save_whole_file("B:define.kvd", text.c_str(), static_cast<int>(text.size()), false) == 1 ? 0 : 1;
    });
}

TEST(SetupRace, TwoSetUpsAtOnceBothSaveAndTheFileIsOneOfThemWhole) {
    fs::path dir = test_support::scratch_directory("setup_race_test");
    const std::string a_text = "A:\r\nB:\r\n", b_text = "C:\\PICTURES\\\r\nC:\\QUESTIONS\\\r\n";
    for (bool a_first : {true, false}) {
        test_support::write_bytes(dir / "define.kvd", "old\r\nold\r\n");
        HeldProgram a = start_setup(dir, a_text);
        ASSERT_EQ(a.next_stop(), 'c');
        HeldProgram b = start_setup(dir, b_text);
        ASSERT_EQ(b.next_stop(), 'c');
        HeldProgram& first = a_first ? a : b;
        HeldProgram& last = a_first ? b : a;
        first.go_on();
        EXPECT_EQ(first.exit_code(), 0);
        last.go_on();
        EXPECT_EQ(last.exit_code(), 0);
        EXPECT_EQ(test_support::read_bytes(dir / "define.kvd"), a_first ? b_text : a_text);
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_FALSE(pc::is_scratch_name(e.path().filename().c_str())) << e.path();
    }
}

}  // namespace
