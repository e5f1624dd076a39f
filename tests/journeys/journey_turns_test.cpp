// SPDX-License-Identifier: GPL-2.0-or-later
// Turns of a journey: wrong names and their hour, HELP, the night stop,
// running out of time, and journeys without the clock.
#include <gtest/gtest.h>

#include "tests/journeys/journey_machine.h"

using namespace journey_test;
using namespace states;

namespace {

// The events from the first (or the last) Enter of the answers on.
std::vector<std::string> after_first_enter() {
    std::vector<std::string> ev = events();
    // Without an Enter the result is empty, which also keeps a -1 from being added to begin().
    int at = find_event(ev, "key 0x0D");
    return at < 0 ? std::vector<std::string>{} : std::vector<std::string>(ev.begin() + at, ev.end());
}

std::vector<std::string> after_last_enter() {
    std::vector<std::string> ev = events();
    int last = -1;
    // Each search starts one past the previous hit, so last holds the final Enter when find_event
    // returns a negative index.
    for (int i = find_event(ev, "key 0x0D"); i >= 0; i = find_event(ev, "key 0x0D", i + 1)) last = i;
    return last < 0 ? std::vector<std::string>{} : std::vector<std::string>(ev.begin() + last, ev.end());
}

// One answer and the full text expected on row 23. The typed name has no Enter; the tests add it
// along with the key that follows.
struct WrongCase {
    int capital;
    const char* typed;
    const char* message;
};

TEST(JourneyTurns, ANonBorderingNameCostsAnHour) {
    const WrongCase cases[] = {
        {0, "Texas", "Texas isn't a bordering state!"},
        {1, "Austin", "Austin isn't a bordering capital!"},
        {0, "Maine", "Maine isn't a bordering state!"},
    };
    for (const WrongCase& c : cases) {
        // Kansas to Missouri: the clock starts at 8:00 am CST.
        journey(kansas, missouri, std::string(c.typed) + "{Enter}{Space}", c.capital);
        std::vector<std::string> ev = events();
        // The message comes before the new time, and the question returns only after the key (0x20
        // is the space). One hour on from 8:00 gives the 9:00 am shown and elapsed_hours of 1.
        EXPECT_TRUE(in_order(ev, {c.capital ? capital_question : question, "key 0x0D", "clear 23", "clear 24",
                                  text_event(0, 23, 3, 0, c.message), text_event(13, 21, 3, 0, " 9:00 am CST"),
                                  press_any_key, "key 0x20", c.capital ? capital_question : question}))
            << c.typed;
        EXPECT_EQ(journey_clock.elapsed_hours, 1) << c.typed;
        EXPECT_EQ(current_state, kansas);
    }
}

TEST(JourneyTurns, TheGuessIsPaintedBackAfterItsFlash) {
    journey(kansas, missouri, "Texas{Enter}{Space}");
    // Colour 1 is the unpainted inside of a state, so Texas is back as the map file has it, while
    // Kansas keeps colour 3. The Kansas pixel is taken three rows above the label point because
    // the car mark covers the rows from that point down.
    EXPECT_EQ(pixel(label_points[texas]), 1);
    EXPECT_EQ(pixel(label_points[kansas].x, label_points[kansas].y - 3), 3);
}

TEST(JourneyTurns, TheStateTheCarIsIn) {
    // Typed in small letters, the name is still matched, and the message shows it as "Kansas".
    // Naming the current state costs an hour like any other wrong answer.
    journey(kansas, missouri, "kansas{Enter}{Space}");
    EXPECT_TRUE(in_order(events(), {question, text_event(0, 23, 3, 0, "You're already in Kansas!"),
                                    text_event(13, 21, 3, 0, " 9:00 am CST"), press_any_key}));
    EXPECT_EQ(count_prefix(events(), "text 0 23 3 0 0 \"Kansas isn't"), 0);
}

TEST(JourneyTurns, AlaskaOrHawaiiNotBorderingShowsOnlyTheMapsNote) {
    const WrongCase cases[] = {{0, "Alaska", "Alaska is not on this map!"},
                               {0, "hawaii", "Hawaii is not on this map!"},
                               {1, "Juneau", "Juneau is not on this map!"}};
    for (const WrongCase& c : cases) {
        journey(kansas, missouri, std::string(c.typed) + "{Enter}{Space}", c.capital);
        std::vector<std::string> ev = after_first_enter();
        // The note is drawn twice, first with the extra argument 1 and then without it. The hour
        // is charged all the same, as 9:00 am shows.
        EXPECT_TRUE(in_order(ev, {text_event(0, 23, 3, 0, c.message, 1), text_event(0, 23, 3, 0, c.message),
                                  text_event(13, 21, 3, 0, " 9:00 am CST"), press_any_key}))
            << c.typed;
        // Every case is held against all three names, so the usual "isn't a bordering" message
        // must not follow the note in either mode.
        EXPECT_EQ(count_prefix(ev, "text 0 23 3 0 0 \"Alaska isn't"), 0);
        EXPECT_EQ(count_prefix(ev, "text 0 23 3 0 0 \"Hawaii isn't"), 0);
        EXPECT_EQ(count_prefix(ev, "text 0 23 3 0 0 \"Juneau isn't"), 0);
    }
}

TEST(JourneyTurns, AlaskaNamedAgainAfterTheJourneyWasThereShowsNoNote) {
    // Washington, by boat to Alaska and back, on to Idaho on the main map, then Alaska.
    journey(washington, maine, "Alaska{Enter}Washington{Enter}Idaho{Enter}Alaska{Enter}{Space}");
    // The question is itself drawn on row 23, so the window must end before it; otherwise the
    // count of "text 0 23 " below could not be zero. The answer still clears both rows and waits
    // for a key.
    std::vector<std::string> tail = events_between(after_last_enter(), "key 0x0D", question);
    EXPECT_EQ(current_state, idaho);
    EXPECT_EQ(count_prefix(tail, "text 0 23 "), 0);
    EXPECT_TRUE(in_order(tail, {"clear 23", "clear 24", press_any_key}));
}

TEST(JourneyTurns, HelpShowsTheNeighboursAndCostsAnHour) {
    journey(kansas, missouri, "HELP{Enter}");
    std::vector<std::string> ev = after_first_enter();
    // The four neighbours follow one another on row 24, each held for a delay of 150. The hour is
    // added after the last of them, from 8:00 to 9:00 am.
    EXPECT_TRUE(in_order(
        ev, {text_event(0, 24, 3, 0, "You're in Kansas."), "delay 100", text_event(0, 24, 3, 0, "Kansas borders:"),
             text_event(0, 24, 3, 0, "Colorado"), "delay 150", text_event(0, 24, 3, 0, "Missouri"), "delay 150",
             text_event(0, 24, 3, 0, "Nebraska"), "delay 150", text_event(0, 24, 3, 0, "Oklahoma"), "delay 150",
             text_event(13, 21, 3, 0, " 9:00 am CST"), question}));
    // HELP goes straight back to the question, so the keys need no {Space} after it, unlike a
    // wrong answer.
    EXPECT_EQ(count_prefix(ev, press_any_key), 0);
}

TEST(JourneyTurns, HelpAtSevenInTheEveningAndTheNightStopWithTheNextStepOfDriving) {
    // Florida to Washington: a long journey. Eleven wrong answers bring the
    // clock to 7:00 pm, HELP to 8:00 pm without a stop; the first step of the
    // drive into Georgia then stops for the night, and the driving tune starts again.
    journey(florida, washington, wrong_answers(11) + "help{Enter}Georgia{Enter}");
    std::vector<std::string> ev = events();
    // This window holds only the HELP turn, so a night stop made later by the drive cannot be
    // mistaken for one made here.
    std::vector<std::string> help = events_between(ev, text_event(0, 24, 3, 0, "You're in Florida."), question);
    EXPECT_TRUE(in_order(help, {text_event(13, 21, 3, 0, " 8:00 pm EST")}));
    EXPECT_EQ(count_prefix(help, "text 0 24 3 0 0 \"Time to stop for the night.\""), 0);

    // Starting at the Enter after "Georgia" leaves out the earlier turns. The count of one below
    // then shows that the drive stops once and goes on to its end without a second stop.
    std::vector<std::string> move = after_last_enter();
    EXPECT_TRUE(
        in_order(move, {tune_event(driving_tune), tune_event(night_tune),
                        text_event(0, 24, 3, 0, "Time to stop for the night."), text_event(13, 21, 3, 0, " 8:00 am"),
                        text_event(0, 24, 3, 0, "Off we go again!"), tune_event(driving_tune), "delay 4"}));
    EXPECT_EQ(count_prefix(move, "text 0 24 3 0 0 \"Time to stop for the night.\""), 1);
    EXPECT_EQ(current_state, georgia);
    EXPECT_EQ(journey_clock.day, 2);
}

TEST(JourneyTurns, TheTwelfthWrongAnswerStopsForTheNightAtOnce) {
    journey(florida, washington, wrong_answers(12));
    std::vector<std::string> ev = events();
    // Twelve hours from 8:00 am reach 8:00 pm. A wrong answer stops at that hour itself, whereas
    // HELP leaves the stop to the next drive.
    EXPECT_EQ(count_prefix(ev, "text 0 24 3 0 0 \"Time to stop for the night.\""), 1);
    // The twelfth answer still gets its own prompt, so the night stop does not replace it. The
    // clock then stands at 8 on day 2.
    EXPECT_EQ(count_prefix(ev, press_any_key), 12);
    EXPECT_EQ(journey_clock.day, 2);
    EXPECT_EQ(journey_clock.hour, 8);
}

TEST(JourneyTurns, OutOfTimeAndEscapeEndTheSeries) {
    // Rhode Island to Connecticut allows one hour: the first wrong answer
    // uses it exactly, the second is past it.
    EXPECT_TRUE(journey(rhode_island, connecticut, wrong_answers(1) + "xyz{Enter}{Esc}"));
    std::vector<std::string> ev = events();
    // The second answer still gets its message before rows 22 to 24 are cleared for the
    // out-of-time text.
    EXPECT_TRUE(
        in_order(ev, {press_any_key, "key 0x20", text_event(0, 23, 3, 0, "xyz isn't a state!"), "clear 22", "clear 23",
                      "clear 24", text_event(1, 24, 3, 0, "  YOU ARE OUT OF TIME  "), tune_event(out_of_time_tune)}));
    // Only the first answer reaches the prompt; the second goes to the out-of-time screen instead.
    // That is why the keys have no {Space} after the second xyz, and Escape there sets leave_flag.
    EXPECT_EQ(count_prefix(ev, press_any_key), 1);
    EXPECT_TRUE(leave_flag);
    EXPECT_EQ(current_state, rhode_island);
    EXPECT_EQ(count_prefix(ev, "text 0 24 3 0 0 \"You made it!"), 0);
}

TEST(JourneyTurns, OutOfTimeWhileDrivingEndsTheJourneyWhereTheCarIs) {
    // One hour allowed; an hour of penalty, then the first minutes of driving are too many.
    EXPECT_TRUE(journey(rhode_island, connecticut, wrong_answers(1) + "Connecticut{Enter}x"));
    std::vector<std::string> ev = events();
    EXPECT_TRUE(in_order(ev, {tune_event(driving_tune), text_event(1, 24, 3, 0, "  YOU ARE OUT OF TIME  ")}));
    // Time runs out before the first step's delay, so the car has not moved on and current_state
    // is still the start. The x closes the screen without setting leave_flag, which would end the
    // whole series.
    EXPECT_EQ(count_prefix(ev, "delay 4"), 0);
    EXPECT_FALSE(leave_flag);
    EXPECT_EQ(current_state, rhode_island);
}

TEST(JourneyTurns, WithoutTheTimerThereIsNoClockButTheCarStillDrives) {
    // With S22.pac on drive B the arrival needs no key, so the journey can end by itself right
    // after the last answer.
    journey_machine("Texas{Enter}{Space}help{Enter}Missouri{Enter}", {"S22.pac"});
    timer_on = 0;
    prepare_series(0);
    EXPECT_TRUE(run_until_keys_end([] { play_journey(kansas, missouri); }));
    std::vector<std::string> ev = events();
    // Wrong answers and HELP behave as usual without the clock: the message, the prompt and the
    // list of neighbours up to Oklahoma still appear, but no hour is shown.
    EXPECT_TRUE(in_order(ev, {text_event(0, 18, 2, 3, "Start:"), text_event(0, 19, 2, 3, "End:"), question,
                              text_event(0, 23, 3, 0, "Texas isn't a bordering state!"), press_any_key,
                              text_event(0, 24, 3, 0, "Oklahoma"), question, tune_event(driving_tune), "delay 4",
                              text_event(0, 24, 3, 0, "You made it! Congratulations!")}));
    EXPECT_EQ(count_prefix(ev, "text 0 20 "), 0);  // no "By:"
    EXPECT_EQ(count_prefix(ev, "text 0 21 "), 0);  // no "Time:"
    // Column 13 of row 21 is where the other tests find the time, so this covers every redraw of
    // the clock as well as its label.
    EXPECT_EQ(count_prefix(ev, "text 13 21 "), 0);
    // Kansas (152, 83) to the border (176, 83), then Missouri's side (176, 83) to (188, 83).
    EXPECT_EQ(count_prefix(ev, "delay 4"), 24 + 12);
    EXPECT_EQ(current_state, missouri);
}

TEST(JourneyTurns, EscapeAtTheAnswerEndsTheJourney) {
    // Escape works with a name half typed: "Neb" is dropped and not judged as an answer. Both
    // flags were cleared by the setup, so the journey itself set them.
    EXPECT_TRUE(journey(kansas, missouri, "Neb{Esc}"));
    EXPECT_TRUE(leave_flag);
    EXPECT_TRUE(done_flag);
    EXPECT_EQ(count_prefix(events(), "tune "), 1);  // the start tune only
}

}  // namespace
