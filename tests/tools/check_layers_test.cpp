// SPDX-License-Identifier: GPL-2.0-or-later
// tools/check_layers.sh on small trees of one file each: the includes and
// conditions it must refuse and the ones it must let through, and the layer
// tables it must refuse.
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
    const char* include;  // the whole #include line (or any line of the file)
    bool allowed;
    const char* table = nullptr;   // the tree's own layers.txt, or the repository's
    const char* design = nullptr;  // the tree's docs/DESIGN.md, or none
};

const char* small_table = "[layers]\npc: system\nmap: pc\n";
const char* design_of_small_table =
    "# Design\n<!-- layers.txt begins -->\n```\n[layers]\npc: system\nmap: pc\n```\n<!-- layers.txt ends -->\n";
const char* design_of_other_table =
    "# Design\n<!-- layers.txt begins -->\n```\n[layers]\npc: system\nmap: pc system\n```\n<!-- layers.txt ends -->\n";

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
    // Angle brackets name the repository's headers as well as quotes do.
    {"map/a.cpp", "#include <game/journeys.h>", false},
    {"game/a.cpp", "#include <map/map_drawing.h>", true},
    // The hosts stand on pc/ alone.
    {"hosts/headless/a.cpp", "#include \"game/journeys.h\"", false},
    {"hosts/sdl/a.cpp", "#include \"screen/text.h\"", false},
    {"hosts/common/a.cpp", "#include \"states/settings.h\"", false},
    {"hosts/web/a.cpp", "#include \"pc/video.h\"", true},
    // An include the check cannot follow, or one that climbs out of its folder.
    {"game/a.cpp", "#include JOURNEYS_HEADER", false},
    {"hosts/sdl/a.cpp", "#  include KORV_SDL_HEADER", false},
    {"map/a.cpp", "#include \"../game/journeys.h\"", false},
    // The machine's facilities of the standard library: pc/ and the hosts only.
    {"game/a.cpp", "#include <filesystem>", false},
    {"setup/a.cpp", "#include <thread>", false},
    {"editor/a.cpp", "#include <fstream>", false},
    {"states/a.cpp", "#include <chrono>", false},
    {"screen/a.cpp", "#include <ctime>", false},
    {"game/a.cpp", "#if __has_include(<filesystem>)", false},
    {"pc/a.cpp", "#include <filesystem>", true},
    {"hosts/common/a.cpp", "#include <fstream>", true},
    {"game/a.cpp", "#include <cstdio>", true},  // formatting; the symbol check refuses fopen
    {"editor/a.cpp", "#include <string>", true},
    // Other headers from outside, and asking for the operating system: hosts and programs only.
    {"pc/a.cpp", "#include <windows.h>", false},
    {"game/a.cpp", "#include <gtest/gtest.h>", false},
    {"setup/a.cpp", "#ifdef _WIN32", false},
    {"map/a.cpp", "#if defined(__linux__) && 1", false},
    {"pc/a.cpp", "#ifndef __EMSCRIPTEN__", false},
    {"sound/a.cpp", "#elif __APPLE__", false},
    {"setup/a.cpp", "#ifdef KORV_WIN32_LIKE", true},  // a name of our own is no platform
    {"hosts/sdl/a.cpp", "#ifdef _WIN32", true},
    {"programs/a.cpp", "#include <windows.h>", true},
    // A test program uses its own layer, those below and the headless host.
    {"tests/pc/a.cpp", "#include \"game/journeys.h\"", false},
    {"tests/map/a.cpp", "#include \"questions/question_play.h\"", false},
    {"tests/hosts/a.cpp", "#include \"screen/text.h\"", false},
    {"tests/game/a.cpp", "#include \"map/map_drawing.h\"", true},
    {"tests/pc/a.cpp", "#include \"tests/support/files.h\"", true},
    // The table itself: only downwards, and docs/DESIGN.md shows the same lines.
    {"map/a.cpp", "#include \"pc/video.h\"", true, small_table},
    {"map/a.cpp", "// nothing", false, "[layers]\npc: system\nmap: game\ngame: map\n"},
    {"map/a.cpp", "// nothing", false, "[layers]\npc: system pc\npc: system\n"},
    {"map/a.cpp", "// nothing", true, small_table, design_of_small_table},
    {"map/a.cpp", "// nothing", false, small_table, design_of_other_table},
    {"map/a.cpp", "// nothing", false, small_table, "# Design without the table\n"},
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
    if (c.table) std::ofstream(root / "layers.txt") << c.table;
    if (c.design) {
        fs::create_directories(root / "docs");
        std::ofstream(root / "docs/DESIGN.md") << c.design;
    }
    std::string command =
        std::string(KORV_SOURCE_DIR) + "/tools/check_layers.sh '" + root.string() + "' >/dev/null 2>&1";
    int status = std::system(command.c_str());
    fs::remove_all(root);
    ASSERT_NE(status, -1);
    EXPECT_EQ(WIFEXITED(status) && WEXITSTATUS(status) == 0, c.allowed) << c.file << ": " << c.include;
}

INSTANTIATE_TEST_SUITE_P(Includes, CheckLayers, ::testing::ValuesIn(cases));

}  // namespace
