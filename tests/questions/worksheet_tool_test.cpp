// SPDX-License-Identifier: GPL-2.0-or-later
// korvtool worksheet and blank-map on the bundled disks: the questions
// numbered with the answer key on a page of its own, and the main map with
// its states numbered, to fill in, with the names in the key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::string korvtool() { return std::string("'") + KORV_BINARY_DIR + "/korvtool'"; }

TEST(Worksheet, NumbersTheQuestionsAndKeepsTheAnswersForPageTwo) {
    fs::path dir = test_support::scratch_directory("worksheets");
    fs::path set = fs::path(KORV_SOURCE_DIR) / "data" / "questions" / "CAPITALS.QST";
    ASSERT_EQ(
        std::system((korvtool() + " worksheet '" + set.string() + "' '" + (dir / "w.html").string() + "'").c_str()), 0);
    std::string html = test_support::read_bytes(dir / "w.html");
    size_t questions = fs::file_size(set) / 256;
    EXPECT_EQ(count(html, "<li>"), 2 * questions);
    size_t answers = html.find("CAPITALS: answers");
    ASSERT_NE(answers, std::string::npos);
    EXPECT_LT(html.find("Which state has Boise as its capital?"), answers);
    EXPECT_GT(html.find("<li>Idaho</li>"), answers);
    EXPECT_NE(html.find(".page+.page{break-before:page}"), std::string::npos);
    EXPECT_NE(std::system(
                  (korvtool() + " worksheet /nonexistent.QST '" + (dir / "x.html").string() + "' 2>/dev/null").c_str()),
              0);
}

TEST(BlankMap, NumbersTheMainMapsStatesWithTheirNamesInTheKey) {
    fs::path dir = test_support::scratch_directory("worksheets");
    fs::path map = fs::path(KORV_SOURCE_DIR) / "data" / "master" / "krv48";
    ASSERT_EQ(
        std::system((korvtool() + " blank-map '" + map.string() + "' '" + (dir / "m.svg").string() + "'").c_str()), 0);
    std::string blank = test_support::read_bytes(dir / "m.svg");
    std::string key = test_support::read_bytes(dir / "m-answers.svg");
    // The 48 states of the main map; Alaska and Hawaii are on the west map only.
    EXPECT_EQ(count(blank, "________________"), 48u);
    EXPECT_NE(key.find(">48. Wyoming</text>"), std::string::npos);
    EXPECT_EQ(key.find("Alaska"), std::string::npos);
    EXPECT_NE(blank.find("href=\"data:image/png;base64,iVBOR"), std::string::npos);
}

}  // namespace
