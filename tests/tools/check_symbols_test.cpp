// SPDX-License-Identifier: GPL-2.0-or-later
// tools/check_symbols.sh on objects of one or two small sources: the calls
// and the uses between folders it must refuse and the ones it must let
// through.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

struct SymbolCase {
    const char* folder;
    const char* source;
    bool allowed;
    const char* lower_folder = nullptr;  // a second object, of this folder
    const char* lower_source = nullptr;
};

std::ostream& operator<<(std::ostream& out, const SymbolCase& c) { return out << c.folder << ": " << c.source; }

const SymbolCase cases[] = {
    // The short list of the C and C++ library.
    {"screen", "#include <cstdio>\nint f(char* b) { return std::snprintf(b, 8, \"%d\", 1); }", true},
    {"editor",
     "#include <cstring>\n#include <string>\nint f(const char* s) { return std::string(s).size() + std::strlen(s); }",
     true},
    // The machine, reached around pc/.
    {"game", "#include <cstdio>\nvoid* f() { return std::fopen(\"x\", \"r\"); }", false},
    {"map", "#include <cstdlib>\nconst char* f() { return std::getenv(\"HOME\"); }", false},
    {"states", "#include <ctime>\nlong f() { return std::time(nullptr); }", false},
    {"sound",
     "#include <chrono>\n#include <thread>\nvoid f() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }",
     false},
    {"setup", "#include <cstdlib>\nint f() { return std::system(\"true\"); }", false},
    // pc/ and the hosts may: that is what they are for.
    {"pc", "#include <cstdio>\nvoid* f() { return std::fopen(\"x\", \"r\"); }", true},
    {"hosts/headless", "#include <unistd.h>\nint f() { return getpid(); }", true},
    // Between folders: only downwards.
    {"game", "int map_thing();\nint f() { return map_thing(); }", true, "map", "int map_thing() { return 1; }"},
    {"map", "int game_thing();\nint f() { return game_thing(); }", false, "game", "int game_thing() { return 1; }"},
    {"game", "int editor_thing();\nint f() { return editor_thing(); }", false, "editor",
     "int editor_thing() { return 1; }"},
    {"hosts/common", "int text_thing();\nint f() { return text_thing(); }", false, "screen",
     "int text_thing() { return 1; }"},
    // A symbol of our own that no library given defines.
    {"states", "int nowhere();\nint f() { return nowhere(); }", false},
};

// Compiles source into an object of its own in dir; its path.
fs::path compile(const fs::path& dir, const std::string& name, const std::string& source) {
    fs::path cpp = dir / (name + ".cpp");
    fs::path object = dir / (name + ".o");
    test_support::write_bytes(cpp, source + "\n");
    std::string command = std::string(KORV_CXX) + " -std=c++20 -c -o '" + object.string() + "' '" + cpp.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return object;
}

class CheckSymbols : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(CheckSymbols, RefusesOnlyCallsAgainstTheLayers) {
    const SymbolCase& c = GetParam();
    fs::path dir = test_support::scratch_directory("check_symbols");
    std::string command = std::string(KORV_SOURCE_DIR) + "/tools/check_symbols.sh '" + c.folder + "=" +
                          compile(dir, "upper", c.source).string() + "'";
    if (c.lower_folder)
        command += std::string(" '") + c.lower_folder + "=" + compile(dir, "lower", c.lower_source).string() + "'";
    int status = std::system((command + " >/dev/null 2>&1").c_str());
    ASSERT_NE(status, -1);
    EXPECT_EQ(WIFEXITED(status) && WEXITSTATUS(status) == 0, c.allowed) << c.folder << ": " << c.source;
}

INSTANTIATE_TEST_SUITE_P(Calls, CheckSymbols, ::testing::ValuesIn(cases));

// The check names the library and the symbol.
TEST(CheckSymbols, NamesTheLibraryAndTheSymbol) {
    fs::path dir = test_support::scratch_directory("check_symbols");
    fs::path object = compile(dir, "reader", "#include <cstdio>\nvoid* f() { return std::fopen(\"x\", \"r\"); }");
    fs::path out = dir / "out.txt";
    std::string command = std::string(KORV_SOURCE_DIR) + "/tools/check_symbols.sh 'game=" + object.string() + "' >'" +
                          out.string() + "' 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    std::string text = test_support::read_bytes(out);
    EXPECT_NE(text.find(object.string()), std::string::npos) << text;
    EXPECT_NE(text.find("fopen"), std::string::npos) << text;
}

}  // namespace
