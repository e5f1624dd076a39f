// SPDX-License-Identifier: GPL-2.0-or-later
// tools/check_layers.sh on small trees of one file each: the includes it
// must refuse and the ones it must let through.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct LayerCase {
    const char* file;
    const char* include;  // the whole #include line
    bool allowed;
};

std::ostream& operator<<(std::ostream& out, const LayerCase& c) { return out << c.file << ": " << c.include; }

const LayerCase cases[] = {
    {"game/a.cpp", "#include \"map/map_drawing.h\"", true},
    {"screen/a.cpp", "#include \"sound/tune_player.h\"", true},
    {"map/a.cpp", "#include \"journey_clock/journey_clock.h\"", true},
    {"map/a.cpp", "#include \"a.h\"", true},  // a file beside it
    {"programs/a.cpp", "#include \"hosts/sdl/sdl_host.h\"", true},
    {"programs/web/a.cpp", "#include \"hosts/web/web_host.h\"", true},
    {"hosts/headless/a.cpp", "#include \"hosts/common/key_script.h\"", true},
    {"hosts/sdl/a.cpp", "#include <SDL.h>", true},
    {"tests/map/a.cpp", "#include \"hosts/headless/headless_host.h\"", true},
    {"tools/korvtool/a.cpp", "#include \"game/journeys.h\"", true},
    {"map/a.cpp", "#include \"game/journeys.h\"", false},  // above its layer
    {"states/a.h", "#include \"screen/text.h\"", false},
    {"questions/a.cpp", "#include \"game/menu_items.h\"", false},
    {"map/a.cpp", "#include \"questions/question_play.h\"", false},  // the later one in its row
    {"game/a.cpp", "#include \"editor/yes_no.h\"", false},           // the programs stay apart
    {"setup/a.cpp", "#include \"hosts/common/launcher_files.h\"", false},
    {"hosts/common/a.cpp", "#include \"hosts/headless/headless_host.h\"", false},
    {"hosts/headless/a.cpp", "#include \"hosts/sdl/sdl_host.h\"", false},
    {"sound/a.cpp", "#include <SDL.h>", false},  // a platform header below hosts/
    {"pc/a.cpp", "#include <unistd.h>", false},
    {"game/a.cpp", "#include \"tests/support/files.h\"", false},
    {"newfolder/a.cpp", "#include <cstdio>", false},  // a folder without a layer
};

class CheckLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(CheckLayers, RefusesOnlyIncludesAgainstTheLayers) {
    const LayerCase& c = GetParam();
    // Outside any git checkout, so that the script looks at the files themselves.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& ch : name)
        if (ch == '/') ch = '_';
    fs::path root = fs::temp_directory_path() / ("korv-layers-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(root);
    fs::create_directories((root / c.file).parent_path());
    std::ofstream(root / c.file) << "// a test file\n" << c.include << "\n";
    std::string command =
        std::string(KORV_SOURCE_DIR) + "/tools/check_layers.sh '" + root.string() + "' >/dev/null 2>&1";
    int status = std::system(command.c_str());
    fs::remove_all(root);
    ASSERT_NE(status, -1);
    EXPECT_EQ(WIFEXITED(status) && WEXITSTATUS(status) == 0, c.allowed) << c.file << ": " << c.include;
}

INSTANTIATE_TEST_SUITE_P(Includes, CheckLayers, ::testing::ValuesIn(cases));

}  // namespace
