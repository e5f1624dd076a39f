// SPDX-License-Identifier: GPL-2.0-or-later
// The set-up's launchers on a POSIX host: the shell script's text.
#include <gtest/gtest.h>

#include <string>

#include "hosts/common/launcher_files.h"

namespace {

TEST(LauncherScriptText, QuotesTheDirectory) {
    char out[256];
    int length = host::launcher_script_text("/home/o'neil/games", "korvplay", out, sizeof out);
    EXPECT_EQ(std::string(out, length > 0 ? length : 0),
              "#!/bin/sh\ncd '/home/o'\\''neil/games' || exit 1\nexec ./korvplay \"$@\"\n");
    length = host::launcher_script_text("/home/ann/.local/share/korvanto/master", "/usr/bin/korvplay", out, sizeof out);
    EXPECT_EQ(std::string(out, length > 0 ? length : 0),
              "#!/bin/sh\ncd '/home/ann/.local/share/korvanto/master' || exit 1\nexec '/usr/bin/korvplay' \"$@\"\n");
    char small[24];
    EXPECT_EQ(host::launcher_script_text("/home/games", "korvplay", small, sizeof small), -1);
}

}  // namespace
