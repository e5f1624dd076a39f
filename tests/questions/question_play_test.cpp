// SPDX-License-Identifier: GPL-2.0-or-later
// Scripted question games: the set is chosen with RETURN, the car starts on
// a known state and is driven with compass keys, and what the game draws,
// plays and waits for is read from the transcript and the screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "map/map_drawing.h"
#include "questions/question_play.h"
#include "sound/tunes.h"
#include "tests/questions/question_machine.h"

using namespace question_test;
using namespace states;

namespace {

const std::string good_ohio = text_event(0, 23, 3, 0, "Good, Ohio is correct!");

std::string message(const std::string& text) { return text_event(0, 23, 3, 0, text); }

// Plays one set holding these questions, the questions starting on these states.
bool play(Machine& m, const std::vector<Question>& questions, const std::vector<int>& starts, const std::string& keys) {
    m.disk.write_index("TEST DISK");
    m.disk.write_questions("SET", questions);
    m.start("{Enter}" + keys);
    start_questions_on(starts);
    return m.run(play_questions);
}

// The event after the one at index i.
std::string next_event(int i) {
    std::vector<std::string> all = events();
    return i >= 0 && i + 1 < static_cast<int>(all.size()) ? all[i + 1] : "";
}

// No question file is left open: the next open gets the first handle.
void expect_files_closed() {
    int handle = pc::dos_open("B:QUESTION.KRV", pc::open_read);
    EXPECT_EQ(handle, 5);
    pc::dos_close(handle);
}

}  // namespace

TEST(QuestionPlay, OhioAnsweredAtOnce) {
    Machine m("play_ohio_at_once");
    ASSERT_TRUE(play(m, {Question{"Which state is the Buckeye State?", ohio}}, {ohio}, "{Enter}"));
    // The map of the start state, the compass, the question, then the answer.
    std::vector<std::string> all = events();
    int map = find_event("picture \"krv48\" -> 1");
    int question = find_event(message("Which state is the Buckeye State?"));
    int good = find_event(good_ohio);
    ASSERT_GE(map, 0);
    EXPECT_GT(question, map);
    EXPECT_GT(good, question);
    EXPECT_EQ(next_event(good), "delay 120");
    EXPECT_TRUE(events_of("tune").empty());
    expect_files_closed();
}

TEST(QuestionPlay, AuthorsRightResponseReplacesTheDefault) {
    Machine m("play_right_response");
    Question q{"Which state is the Buckeye State?", ohio};
    q.right = "Yes! The buckeye is a tree.";
    ASSERT_TRUE(play(m, {q}, {ohio}, "{Enter}"));
    EXPECT_EQ(next_event(find_event(message("Yes! The buckeye is a tree."))), "delay 120");
    EXPECT_FALSE(has_event(good_ohio));
}

class CapitalByDriving : public ::testing::TestWithParam<const char*> {};

TEST_P(CapitalByDriving, DrivingToOhioNamesColumbus) {
    // The folder names differ by more than case: "E" and "e" share a folder on Windows.
    const std::string key = GetParam();
    const char* folder = key == "{Right}" ? "arrow" : key == "E" ? "upper_e" : "lower_e";
    Machine m(std::string("play_capital_by_driving_") + folder);
    // Indiana's eastern neighbour on the compass is Ohio.
    ASSERT_TRUE(play(m, {Question{"Which capital shares its name with Columbus?", ohio, 1}}, {indiana},
                     std::string(GetParam()) + "{Enter}"));
    EXPECT_EQ(next_event(find_event(message("Good, Columbus is correct!"))), "delay 120");
    EXPECT_TRUE(events_of("tune").empty());
}

INSTANTIATE_TEST_SUITE_P(EastKeys, CapitalByDriving, ::testing::Values("{Right}", "E", "e"));

struct WrongCase {
    const char* what;
    Question question;
    int start;
    std::vector<std::string> responses;  // after the first, second and third try
    std::string correct;                 // "The correct answer is %s." or empty when none is shown
    Point car;                           // where the car stands while it is shown
    const char* answer_map;              // the picture drawn for the answer, or nullptr
};
void PrintTo(const WrongCase& c, std::ostream* os) { *os << c.what; }

class ThreeWrongTries : public ::testing::TestWithParam<WrongCase> {};

TEST_P(ThreeWrongTries, ResponsesThenTheCorrectAnswer) {
    const WrongCase& c = GetParam();
    Machine m(std::string("play_wrong_") + c.what);
    m.disk.write_index("TEST DISK");
    m.disk.write_questions("SET", {c.question});
    bool car_seen = false, car_checked = false;
    m.start("{Enter}{Enter}{Enter}{Enter}", game_rules, [&] {
        // While the correct answer is shown the car stands at the answer.
        std::vector<std::string>& lines = pc::trace_lines();
        if (!car_checked && !lines.empty() && lines.back().find(" delay 170") != std::string::npos) {
            car_checked = true;
            car_seen = car_is_at(c.car);
        }
    });
    start_questions_on({c.start});
    ASSERT_TRUE(m.run(play_questions));

    int at = 0;
    for (const std::string& response : c.responses) {
        at = find_event(message(response), at);
        ASSERT_GE(at, 0) << response;
        EXPECT_EQ(next_event(at), "delay 250");
    }
    EXPECT_EQ(events_of("tune").size(), 3u);  // a blip for each wrong try
    EXPECT_EQ(count_of(events(), message(c.question.text)), 3);
    if (c.correct.empty()) {
        EXPECT_FALSE(has_event("delay 170"));
        EXPECT_FALSE(car_checked);
    } else {
        int shown = find_event(message(c.correct), at);
        ASSERT_GE(shown, 0);
        EXPECT_EQ(next_event(shown), "delay 170");
        EXPECT_TRUE(car_seen);
        if (c.answer_map) {
            EXPECT_GE(find_event(std::string("picture \"") + c.answer_map + "\" -> 1", at), 0);
        }
    }
    expect_files_closed();
}

const std::vector<std::string> default_responses = {
    "No, that's wrong.  Try again.", "That's still wrong, try one more time.", "No, that is still incorrect."};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Answers, ThreeWrongTries,
    ::testing::Values(
        // A capital question: the car is put on Ohio's capital point.
        WrongCase{"capital", Question{"Which capital is named after Columbus?", ohio, 1}, texas, default_responses,
                  "The correct answer is Columbus.", capital_points[ohio], nullptr},
        WrongCase{"state_with_own_responses",
                  Question{"Which state is the Buckeye State?", ohio, 0, 1, "", "Not quite.", "Look north.",
                           "Look for the Ohio River."},
                  texas, {"Not quite.", "Look north.", "Look for the Ohio River."}, "The correct answer is Ohio.",
                  label_points[ohio], nullptr},
        // An answer on the other map: that map is drawn for it.
        WrongCase{"other_map", Question{"Which state is the Aloha State?", hawaii}, texas, default_responses,
                  "The correct answer is Hawaii.", label_points[hawaii], "west.map"},
        // A record saved without an answer, or with a number above 50, has none to show.
        WrongCase{"no_answer", Question{"A question without an answer", -1}, texas, default_responses, "", {0, 0},
                  nullptr},
        WrongCase{"answer_above_fifty", Question{"A question with answer 77", 76}, texas, default_responses, "",
                  {0, 0}, nullptr}),
    CaseName());
// clang-format on

TEST(QuestionPlay, WrongTriesAreSilentWithSoundOff) {
    Machine m("play_wrong_silent");
    m.disk.write_index("TEST DISK");
    m.disk.write_questions("SET", {Question{"Which state is the Buckeye State?", ohio}});
    m.start("{Enter}{Enter}{Enter}{Enter}");
    sound_on = 0;
    start_questions_on({texas});
    ASSERT_TRUE(m.run(play_questions));
    EXPECT_TRUE(has_event(message("No, that is still incorrect.")));
    EXPECT_TRUE(events_of("tune").empty());
}

TEST(QuestionPlay, NextTryStartsWhereTheCarIs) {
    Machine m("play_next_try_from_car");
    // Wrong in Louisiana, then from Louisiana north to Arkansas, the answer.
    ASSERT_TRUE(
        play(m, {Question{"Which state is the Natural State?", arkansas}}, {texas}, "{Right}{Enter}{Up}{Enter}"));
    EXPECT_EQ(texts_on_row(0), (std::vector<std::string>{"Texas", "Louisiana", "Louisiana", "Arkansas"}));
    EXPECT_TRUE(has_event(message("No, that's wrong.  Try again.")));
    EXPECT_TRUE(has_event(message("Good, Arkansas is correct!")));
}

TEST(CompassMoves, NorthThenSouthGoesBack) {
    Machine m("moves_north_south");
    // South of Michigan lies Ohio, but South right after North goes back to Indiana.
    ASSERT_TRUE(play(m, {Question{"Which state is the Hoosier State?", indiana}}, {indiana}, "N{Down}{Enter}"));
    EXPECT_EQ(texts_on_row(0), (std::vector<std::string>{"Indiana", "Michigan", "Indiana"}));
    EXPECT_TRUE(has_event(message("Good, Indiana is correct!")));
}

TEST(CompassMoves, SouthWithoutNeighbourStillSetsTheGoBack) {
    Machine m("moves_south_without_neighbour");
    // Texas - E - Louisiana; S (none) sets the memory; N goes back to Texas;
    // S (none) after N sets go-back; W then goes back to Louisiana, not on
    // to New Mexico.
    ASSERT_TRUE(play(m, {Question{"Which state is the Pelican State?", louisiana}}, {texas}, "ESNSW{Enter}"));
    EXPECT_EQ(texts_on_row(0), (std::vector<std::string>{"Texas", "Louisiana", "Texas", "Louisiana"}));
    EXPECT_TRUE(has_event(message("Good, Louisiana is correct!")));
}

TEST(CompassMoves, GoBackCarriesIntoTheNextQuestion) {
    Machine m("moves_go_back_next_question");
    // Question 1 ends after a North. In question 2 South from Texas moves
    // nothing but sets go-back, so East swaps the start state with itself.
    ASSERT_TRUE(play(m,
                     {Question{"Which state is the Wolverine State?", michigan},
                      Question{"Which state is the Lone Star State?", texas}},
                     {indiana, texas}, "N{Enter}SE{Enter}"));
    EXPECT_EQ(texts_on_row(0), (std::vector<std::string>{"Indiana", "Michigan", "Texas", "Texas"}));
    EXPECT_TRUE(has_event(message("Good, Michigan is correct!")));
    EXPECT_TRUE(has_event(message("Good, Texas is correct!")));
}

TEST(CompassMoves, OtherKeysAndDirectionsWithoutNeighbourMoveNothing) {
    Machine m("moves_nothing");
    // Florida has nothing south or east; digits, letters and Alt-S are no compass keys here.
    ASSERT_TRUE(play(m, {Question{"Which state is the Sunshine State?", florida}}, {florida},
                     "{Down}{Right}28xq{Alt-S}{Enter}"));
    EXPECT_EQ(texts_on_row(0), (std::vector<std::string>{"Florida"}));
    EXPECT_TRUE(has_event(message("Good, Florida is correct!")));
    EXPECT_EQ(sound_on, 0);  // Alt-S still switches the tunes
}

TEST(CompassMoves, IdahoToOregonRedrawsMapCompassAndQuestion) {
    Machine m("moves_idaho_oregon");
    const std::string question = "Which state is the Beaver State?";
    ASSERT_TRUE(play(m, {Question{question, oregon}}, {idaho}, "{Left}{Right}W{Enter}"));
    EXPECT_EQ(events_of("picture"), (std::vector<std::string>{"picture \"krv48\" -> 1", "picture \"west.map\" -> 1",
                                                              "picture \"krv48\" -> 1", "picture \"west.map\" -> 1"}));
    EXPECT_EQ(count_of(events(), message(question)), 4);
    EXPECT_EQ(texts_on_row(0), (std::vector<std::string>{"Idaho", "Oregon", "Idaho", "Oregon"}));
    // The west map's compass place.
    EXPECT_TRUE(image_is_at({40, 110}, compass_image));
}

TEST(CompassMoves, WashingtonToAlaskaStaysOnTheWestMap) {
    Machine m("moves_washington_alaska");
    const std::string question = "Which state is the Last Frontier?";
    ASSERT_TRUE(play(m, {Question{question, alaska}}, {washington}, "N{Enter}"));
    EXPECT_EQ(events_of("picture"), (std::vector<std::string>{"picture \"west.map\" -> 1"}));
    EXPECT_EQ(count_of(events(), message(question)), 1);
    EXPECT_EQ(texts_on_row(0), (std::vector<std::string>{"Washington", "Alaska"}));
}

TEST(CompassMoves, CompassOnTheMainMapForQuestions) {
    Machine m("moves_main_compass");
    bool checked = false, drawn = false;
    m.disk.write_index("TEST DISK");
    m.disk.write_questions("SET", {Question{"Which state is the Buckeye State?", ohio}});
    m.start("{Enter}{Enter}", game_rules, [&] {
        if (checked || !has_event(message("Which state is the Buckeye State?"))) return;
        checked = true;
        drawn = image_is_at({60, 130}, compass_image);
    });
    start_questions_on({ohio});
    ASSERT_TRUE(m.run(play_questions));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(drawn);
}

struct DisplayCase {
    int mode;
    std::vector<std::string> row0;
};
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << "mode " << c.mode; }

class DisplayModes : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayModes, NameOnRowZero) {
    const DisplayCase& c = GetParam();
    Machine m("display_mode_" + std::to_string(c.mode));
    Question q{"Which state is the Buckeye State?", ohio};
    q.display = c.mode;
    ASSERT_TRUE(play(m, {q}, {indiana}, "{Right}{Enter}"));
    EXPECT_EQ(texts_on_row(0), c.row0);
    EXPECT_EQ(count_of(events(), "clear 0"), static_cast<int>(c.row0.size()));
}

INSTANTIATE_TEST_SUITE_P(Modes, DisplayModes,
                         ::testing::Values(DisplayCase{0, {}}, DisplayCase{1, {"Indiana", "Ohio"}},
                                           DisplayCase{2, {"Indianapolis", "Columbus"}}, DisplayCase{5, {}}));

TEST(DisplayModes, PlaceNameIsCentredColourTwoOnThree) {
    Machine m("display_mode_centred");
    Question q{"Which state is the Buckeye State?", ohio};
    q.display = display_capital_name;
    ASSERT_TRUE(play(m, {q}, {indiana}, "{Right}{Enter}"));
    // 20 - 12 / 2 and 20 - 8 / 2.
    EXPECT_EQ(next_event(find_event("clear 0")), text_event(14, 0, 2, 3, "Indianapolis"));
    EXPECT_TRUE(has_event(text_event(16, 0, 2, 3, "Columbus")));
}

struct FileCase {
    const char* what;
    int records;      // whole records in the file
    int first_byte;   // what the first says
    int extra_bytes;  // a piece of a record at the end
    int played;
};
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.what; }

class RecordsPlayed : public ::testing::TestWithParam<FileCase> {};

TEST_P(RecordsPlayed, OnlyTheRecordsPresentAtMostTwenty) {
    const FileCase& c = GetParam();
    Machine m(std::string("records_") + c.what);
    m.disk.write_index("TEST DISK");
    std::vector<QuestionRecord> records;
    for (int i = 1; i <= c.records; ++i) records.push_back(record(Question{"Question " + std::to_string(i), -1}));
    m.disk.write_set("SET.QST", records, c.first_byte);
    if (c.extra_bytes > 0) {
        std::string bytes = read_bytes(m.disk.dir / "SET.QST");
        QuestionRecord extra = record(Question{"Question " + std::to_string(c.records + 1), -1});
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&extra);
        bytes.insert(bytes.end(), p, p + c.extra_bytes);
        write_bytes(m.disk.dir / "SET.QST", bytes.data(), bytes.size());
    }
    // Exactly three RETURNs for each question that should be played: one more
    // question would wait for a key the script does not have.
    std::string keys = "{Enter}";
    for (int i = 0; i < 3 * c.played; ++i) keys += "{Enter}";
    m.start(keys);
    ASSERT_TRUE(m.run(play_questions));
    for (int i = 1; i <= c.played; ++i) EXPECT_EQ(count_of(events(), message("Question " + std::to_string(i))), 3) << i;
    EXPECT_FALSE(has_event(message("Question " + std::to_string(c.played + 1))));
    EXPECT_EQ(count_of(events(), message("No, that is still incorrect.")), c.played);
    expect_files_closed();
}

INSTANTIATE_TEST_SUITE_P(Files, RecordsPlayed,
                         ::testing::Values(FileCase{"three", 3, 3, 0, 3}, FileCase{"three_of_five", 5, 3, 0, 3},
                                           FileCase{"says_25_has_2", 2, 25, 0, 2},
                                           FileCase{"says_25_has_22", 22, 25, 0, 20},
                                           FileCase{"short_last_record", 2, 3, 200, 2},
                                           FileCase{"first_byte_zero", 3, 0, 0, 0}),
                         CaseName());

TEST(QuestionPlay, FileShorterThanOneRecordPlaysNothing) {
    Machine m("records_none_whole");
    m.disk.write_index("TEST DISK");
    QuestionRecord r = record(Question{"Question 1", ohio});
    r.question_count = 1;
    write_bytes(m.disk.dir / "SET.QST", &r, 100);
    m.start("{Enter}");
    ASSERT_TRUE(m.run(play_questions));
    EXPECT_FALSE(has_event(message("Question 1")));
    EXPECT_TRUE(events_of("picture").empty());
    expect_files_closed();
}

class EscapeAt : public ::testing::TestWithParam<int> {};

TEST_P(EscapeAt, EscapeEndsTheGameAtOnce) {
    int question = GetParam();
    Machine m("escape_at_" + std::to_string(question));
    std::vector<Question> questions;
    for (int i = 1; i <= 3; ++i) questions.push_back(Question{"Question " + std::to_string(i), -1});
    std::string keys;
    for (int i = 1; i < question; ++i) keys += "{Enter}{Enter}{Enter}";
    keys += "{Up}{Esc}{Enter}{Enter}{Enter}";
    ASSERT_TRUE(play(m, questions, {texas}, keys));
    EXPECT_EQ(count_of(events(), message("Question " + std::to_string(question))), 1);
    EXPECT_FALSE(has_event(message("Question " + std::to_string(question + 1))));
    // Nothing is drawn after the ESC.
    std::vector<std::string> all = events();
    int escape = find_event("key 0x1B");
    ASSERT_GE(escape, 0);
    for (size_t i = static_cast<size_t>(escape) + 1; i < all.size(); ++i)
        EXPECT_FALSE(starts_with(all[i], "text ") || starts_with(all[i], "clear ")) << all[i];
    expect_files_closed();
}

INSTANTIATE_TEST_SUITE_P(Questions, EscapeAt, ::testing::Values(1, 2, 3));

TEST(QuestionPlay, EscapeInTheChooserShowsNoMap) {
    Machine m("escape_in_chooser");
    m.disk.write_index("TEST DISK");
    m.disk.write_questions("SET", {Question{"Question 1", ohio}});
    m.start("{Esc}");
    ASSERT_TRUE(m.run(play_questions));
    EXPECT_TRUE(events_of("picture").empty());
    EXPECT_TRUE(has_event("load \"nsew.pic\" 854 1 -> 1"));
}

TEST(QuestionPlay, TextsWithoutTheirZeroStopAtTheirFieldsEnd) {
    Machine m("texts_without_zero");
    QuestionRecord r = record(Question{"", ohio});
    std::memset(r.question_text, 'Q', question_text_size);
    std::memset(r.right_response, 'R', response_size);
    std::memset(r.third_wrong_response, 'X', response_size);
    m.disk.write_index("TEST DISK");
    m.disk.write_set("SET.QST", {r});
    m.start("{Enter}{Enter}");
    start_questions_on({ohio});
    ASSERT_TRUE(m.run(play_questions));
    EXPECT_TRUE(has_event(message(std::string(40, 'Q'))));
    EXPECT_TRUE(has_event(text_event(0, 24, 3, 0, std::string(41, 'Q'))));
    EXPECT_TRUE(has_event(message(std::string(41, 'R'))));
}

TEST(QuestionScreen, SayWrongAndTheMessageRows) {
    Machine m("say_wrong");
    m.start("");
    say_wrong("", "The default text");
    say_wrong("An author's text that is longer than one row of forty", "unused");
    const std::string blip_started = "tune " + pc::quoted(blip_tune) + " -> 1";
    std::vector<std::string> expected = {"clear 23",
                                         "clear 24",
                                         blip_started,
                                         message("The default text"),
                                         "delay 250",
                                         "clear 23",
                                         "clear 24",
                                         blip_started,
                                         message("An author's text that is longer than one"),
                                         text_event(0, 24, 3, 0, " row of forty"),
                                         "delay 250"};
    std::vector<std::string> got;
    for (const std::string& e : events()) {
        if (starts_with(e, "stop")) continue;
        // The tune line ends with the number of tones built.
        got.push_back(starts_with(e, "tune ") ? e.substr(0, e.rfind(' ')) : e);
    }
    EXPECT_EQ(got, expected);
}
