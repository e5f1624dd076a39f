// SPDX-License-Identifier: GPL-2.0-or-later
// korvtool txt2qst and qst2txt, run as the program a teacher runs: the
// question file's bytes, the text read back, and the errors in a text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "tests/questions/question_machine.h"

using namespace question_test;

namespace {

fs::path korvtool() { return fs::path(KORV_BINARY_DIR) / "korvtool"; }

struct ToolRun {
    int exit_code;
    std::string out, err;
};

std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

ToolRun run_tool(const fs::path& dir, const std::string& args) {
    std::string command =
        korvtool().string() + " " + args + " > " + (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
    int status = std::system(command.c_str());
    return ToolRun{WEXITSTATUS(status), read_text(dir / "out.txt"), read_text(dir / "err.txt")};
}

void write_text(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// Every build makes korvtool: a missing one is a broken build, not a reason to pass.
#define REQUIRE_KORVTOOL() ASSERT_TRUE(fs::exists(korvtool())) << "korvtool is not built in " << KORV_BINARY_DIR

}  // namespace

TEST(QuestionText, ThreeQuestionsMakeTheRecordsOfTheFileFormat) {
    REQUIRE_KORVTOOL();
    fs::path dir = scratch("tool_three_questions");
    write_text(dir / "in.txt",
               "disk: MY DISK\n"
               "set: THREE\n"
               "question: Which capital shares its name with\n"
               "        : Christopher Columbus?\n"
               "answer: columbus\n"
               "display: capital\n"
               "right: RIGHT\n"
               "wrong 3: THIRD\n"
               "wrong 1: FIRST\n"
               "wrong 2: SECOND\n"
               "\n"
               "question: Second\n"
               "answer: Missouri\n"
               "question: Third\n"
               "answer: Minnesota\n"
               "display: none\n");
    ToolRun run = run_tool(dir, "txt2qst --index " + (dir / "in.txt").string() + " " + (dir / "disk").string());
    ASSERT_EQ(run.exit_code, 0) << run.err;

    std::string file = read_bytes(dir / "disk" / "THREE.QST");
    ASSERT_EQ(file.size(), 768u);
    EXPECT_EQ(file[0], 3);
    EXPECT_EQ(file[256], 0);
    EXPECT_EQ(file[512], 0);
    const uint8_t* r = reinterpret_cast<const uint8_t*>(file.data());
    auto text_at = [&](int offset) { return std::string(reinterpret_cast<const char*>(r + offset)); };
    EXPECT_EQ(r[8], display_capital_name);
    // The first screen line filled to 40, the second after it.
    EXPECT_EQ(text_at(9), "Which capital shares its name with      Christopher Columbus?");
    EXPECT_EQ(r[90], states::ohio + 1);
    EXPECT_EQ(r[91], 1);
    EXPECT_EQ(text_at(92), "RIGHT");
    EXPECT_EQ(text_at(133), "THIRD");
    EXPECT_EQ(text_at(174), "FIRST");
    EXPECT_EQ(text_at(215), "SECOND");
    // State numbers follow the tables' order: Missouri before Minnesota.
    EXPECT_EQ(file[256 + 90], states::missouri + 1);
    EXPECT_EQ(file[256 + 8], display_state_name);  // the default
    EXPECT_EQ(file[512 + 90], states::minnesota + 1);
    EXPECT_EQ(file[512 + 91], 0);
    EXPECT_EQ(file[512 + 8], display_no_name);

    std::string index = read_bytes(dir / "disk" / index_file_name);
    ASSERT_EQ(index.size(), 50u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(index.data() + 17)), "MY DISK");
}

TEST(QuestionText, BundledDiskReadsBackToTheSameBytes) {
    REQUIRE_KORVTOOL();
    fs::path dir = scratch("tool_round_trip");
    fs::path disk = source_dir() / "data" / "questions";
    std::string files = (disk / index_file_name).string();
    std::vector<std::string> sets;
    for (const auto& entry : fs::directory_iterator(disk))
        if (entry.path().extension() == ".QST") {
            files += " " + entry.path().string();
            sets.push_back(entry.path().filename().string());
        }
    ToolRun text = run_tool(dir, "qst2txt " + files);
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.err, "");
    write_text(dir / "all.txt", text.out);
    ToolRun back = run_tool(dir, "txt2qst --index " + (dir / "all.txt").string() + " " + (dir / "again").string());
    ASSERT_EQ(back.exit_code, 0) << back.err;
    EXPECT_EQ(read_bytes(dir / "again" / index_file_name), read_bytes(disk / index_file_name));
    for (const std::string& set : sets) EXPECT_EQ(read_bytes(dir / "again" / set), read_bytes(disk / set)) << set;
}

TEST(QuestionText, OddFilesPrintAsTheGameReadsThem) {
    REQUIRE_KORVTOOL();
    fs::path dir = scratch("tool_odd_file");
    QuestionDisk disk{dir};
    QuestionRecord a = record(Question{"First", 76});  // answer number 77
    QuestionRecord b = record(Question{"", states::new_mexico, 1});
    std::memset(b.question_text, 'Q', question_text_size);     // no zero in its field
    std::memcpy(b.right_response, "  spaced \"out\"\\ ", 17);  // spaces, quotes and a backslash
    b.first_wrong_response[0] = '\x01';
    disk.write_set("ODD.QST", {a, b}, 25);
    ToolRun run = run_tool(dir, "qst2txt " + (dir / "ODD.QST").string());
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_NE(run.err.find("says 25 questions, the game plays 2"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("answer number 77 names no state"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("answer: 77\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("question: " + std::string(40, 'Q') + "\n        : " + std::string(41, 'Q') + "\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("answer: Santa Fe\n"), std::string::npos);
    EXPECT_NE(run.out.find("right: \"  spaced \"out\"\\\\ \"\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("wrong 1: \\x01\n"), std::string::npos) << run.out;
}

struct BadText {
    const char* what;
    const char* text;
    const char* message;  // part of the error, after "FILE:LINE: "
    int line;
};
void PrintTo(const BadText& c, std::ostream* os) { *os << c.what; }

class QuestionTextErrors : public ::testing::TestWithParam<BadText> {};

TEST_P(QuestionTextErrors, NameTheLineAndWriteNothing) {
    REQUIRE_KORVTOOL();
    const BadText& c = GetParam();
    fs::path dir = scratch(std::string("tool_error_") + c.what);
    write_text(dir / "in.txt", c.text);
    ToolRun run = run_tool(dir, "txt2qst " + (dir / "in.txt").string() + " " + (dir / "out").string());
    EXPECT_EQ(run.exit_code, 1);
    std::string where = (dir / "in.txt").string() + ":" + std::to_string(c.line) + ": ";
    EXPECT_NE(run.err.find(where + c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir / "out"));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QuestionTextErrors,
    ::testing::Values(
        BadText{"unknown_answer", "set: A\nquestion: Q\nanswer: Gotham\n", "'Gotham' is not the name", 3},
        BadText{"long_response",
                "set: A\nquestion: Q\nanswer: Ohio\nright: 12345678901234567890123456789012345678901\n",
                "the response is 41 characters long, at most 40 fit", 4},
        BadText{"long_question",
                "set: A\nquestion: 1234567890123456789012345678901234567890"
                "12345678901234567890123456789012345678901\nanswer: Ohio\n",
                "the question is 81 characters long", 2},
        BadText{"long_first_line",
                "set: A\nquestion: 12345678901234567890123456789012345678901\n        : more\nanswer: Ohio\n",
                "the first line of a question holds 40 characters", 3},
        BadText{"no_answer", "set: A\nquestion: Q\ndisplay: none\nquestion: R\nanswer: Ohio\n",
                "the question has no 'answer:' line", 2},
        BadText{"not_ascii", "set: A\nquestion: Espa\xC3\xB1ola?\nanswer: New Mexico\n", "only plain ASCII", 2},
        BadText{"unknown_key", "set: A\nquestion: Q\nanswer: Ohio\nhint: none\n", "unknown key 'HINT'", 4},
        BadText{"twice", "set: A\nquestion: Q\nanswer: Ohio\nanswer: Iowa\n", "a second 'ANSWER:'", 4},
        BadText{"set_name", "set: TOOLONGNAME\n", "a set name has 1 to 8 characters", 1},
        BadText{"before_set", "question: Q\nanswer: Ohio\n", "a question before the first 'set:' line", 1},
        BadText{"empty_set", "set: A\nset: B\nquestion: Q\nanswer: Ohio\n", "set A has no question", 2},
        BadText{"display", "set: A\nquestion: Q\nanswer: Ohio\ndisplay: sometimes\n",
                "display is none, state or capital", 4}),
    CaseName());

TEST(QuestionText, TwentyOneQuestionsAreTooMany) {
    REQUIRE_KORVTOOL();
    fs::path dir = scratch("tool_error_twenty_one");
    std::string text = "set: MANY\n";
    for (int i = 1; i <= 21; ++i) text += "question: Q" + std::to_string(i) + "\nanswer: Ohio\n";
    write_text(dir / "in.txt", text);
    ToolRun run = run_tool(dir, "txt2qst " + (dir / "in.txt").string() + " " + (dir / "out").string());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find(":42: a set holds at most 20 questions"), std::string::npos) << run.err;
}

TEST(QuestionText, WordSplitAtTheLineBreakIsAWarning) {
    REQUIRE_KORVTOOL();
    fs::path dir = scratch("tool_warning_split");
    write_text(dir / "in.txt",
               "set: A\nquestion: Which state is the home of the Grand Canyon National Park?\nanswer: Arizona\n");
    ToolRun run = run_tool(dir, "txt2qst " + (dir / "in.txt").string() + " " + (dir / "out").string());
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_NE(run.err.find(":2: warning: the screen line breaks inside a word"), std::string::npos) << run.err;
    EXPECT_EQ(read_bytes(dir / "out" / "A.QST").size(), 256u);
}
