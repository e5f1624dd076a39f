// SPDX-License-Identifier: GPL-2.0-or-later
// Playing in the background: what the speaker does tick by tick, against
// the list, and how the timer is taken over and given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sound/tunes.h"
#include "tests/sound/sound_fixture.h"

using namespace sound_test;

namespace {

using TunePlayback = SoundTest;

struct Heard {
    uint64_t tick;  // ticks after play_tune
    bool on;
    uint32_t divisor;
    bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << "{tick " << h.tick << (h.on ? " on " + std::to_string(h.divisor) : std::string(" off")) << "}";
}

// The speaker changes the list should make, and the tick at which it ends:
// entry k starts when the ticks of the entries before it have run out.
std::vector<Heard> expected_changes(const Entries& list, uint64_t* end_tick) {
    std::vector<Heard> out;
    uint64_t at = list[0].second;
    bool on = false;
    uint32_t divisor = 0;
    for (size_t k = 1; list[k].first != 0; ++k) {
        bool tone = list[k].first != 1;
        if (tone && (!on || divisor != static_cast<uint32_t>(list[k].first))) {
            out.push_back({at, true, static_cast<uint32_t>(list[k].first)});
            divisor = list[k].first;
        }
        if (!tone && on) out.push_back({at, false, 0});
        on = tone;
        at += list[k].second;
    }
    if (on) out.push_back({at, false, 0});
    *end_tick = at;
    return out;
}

// Plays a text to its end one tick at a time; returns what the speaker did.
std::vector<Heard> play_to_end(headless::HeadlessHost& machine, const char* text, uint64_t* end_tick) {
    pc::speaker_events().clear();
    uint64_t start = pc::timer_clock();
    play_tune(text);
    uint64_t ticks = 0;
    while (player_state.playing && ticks < 100000) {
        machine.advance(tick_clocks);
        ++ticks;
    }
    *end_tick = ticks;
    std::vector<Heard> out;
    for (const pc::SpeakerEvent& e : pc::speaker_events()) {
        EXPECT_EQ((e.clock - start) % tick_clocks, 0u) << "a change between ticks";
        out.push_back({(e.clock - start) / tick_clocks, e.state.on, e.state.on ? e.state.divisor : 0});
    }
    return out;
}

TEST_F(TunePlayback, BlipSoundsTickForTick) {
    uint64_t end_tick;
    std::vector<Heard> heard = play_to_end(*machine, blip_tune, &end_tick);
    EXPECT_EQ(heard, (std::vector<Heard>{{1, true, 6088}, {16, false, 0}, {18, true, 6088}, {41, false, 0}}));
    EXPECT_EQ(end_tick, 44u);
    EXPECT_EQ(pc::timer_vector(), &pc::rom_timer_routine);
    EXPECT_FALSE(pc::speaker_state().on);
}

// Every game tune lasts as long as its list says, each change on its tick.
TEST_F(TunePlayback, EachGameTunePlaysAsItsListSays) {
    const char* tunes[] = {title_tune, exit_tune,        start_tune,   driving_tune,
                           night_tune, out_of_time_tune, arrival_tune, blip_tune};
    for (const char* text : tunes) {
        play_tune(text);
        Entries list = tone_list_entries();
        stop_tune();
        uint64_t expected_end;
        std::vector<Heard> expected = expected_changes(list, &expected_end);
        uint64_t end_tick;
        EXPECT_EQ(play_to_end(*machine, text, &end_tick), expected) << text;
        EXPECT_EQ(end_tick, expected_end) << text;
    }
}

// The timer's forecast names the clock of the tick that ends the tune, from
// its start and on the way, so that a host that does not sound it may sleep
// until then; without a tune it is the next tick.
TEST_F(TunePlayback, ForecastNamesTheTickThatEndsTheTune) {
    for (const char* text : {blip_tune, exit_tune, "T120"}) {
        uint64_t start = pc::timer_clock();
        play_tune(text);
        uint64_t end_clock = pc::timer_clock_of_next_change(false);
        for (int i = 0; i < 3 && pc::timer_clock() + tick_clocks < end_clock; ++i) {
            machine->advance(tick_clocks);
            EXPECT_EQ(pc::timer_clock_of_next_change(false), end_clock) << text;
        }
        machine->advance(end_clock - 1 - pc::timer_clock());
        EXPECT_EQ(player_state.playing, 1) << text << ": one clock before";
        machine->advance(1);
        EXPECT_EQ(player_state.playing, 0) << text;
        EXPECT_EQ((end_clock - start) % tick_clocks, 0u) << text;
    }
    EXPECT_EQ(pc::timer_clock_of_next_change(false), pc::next_timer_interrupt());
}

// Heard, the forecast names the tick of each next change: a host that
// jumps from one forecast to the next sees every speaker change of the tune
// at its tick, and the end, and nothing between.
TEST_F(TunePlayback, HeardForecastNamesEveryChange) {
    uint64_t expected_end;
    play_tune(exit_tune);
    std::vector<Heard> expected = expected_changes(tone_list_entries(), &expected_end);
    stop_tune();
    pc::speaker_events().clear();
    uint64_t start = pc::timer_clock();
    play_tune(exit_tune);
    std::vector<uint64_t> forecasts;
    while (player_state.playing && forecasts.size() < 1000) {
        uint64_t next = pc::timer_clock_of_next_change(true);
        forecasts.push_back((next - start) / tick_clocks);
        size_t events = pc::speaker_events().size();
        machine->advance(next - 1 - pc::timer_clock());
        ASSERT_EQ(pc::speaker_events().size(), events) << "a change before the forecast";
        ASSERT_EQ(player_state.playing, 1);
        machine->advance(1);
    }
    EXPECT_EQ(forecasts.back(), expected_end);
    for (const Heard& h : expected)
        EXPECT_NE(std::find(forecasts.begin(), forecasts.end(), h.tick), forecasts.end()) << h;
}

// Four times the normal rate, every fourth tick passed on: the time of day
// keeps 18.2 ticks a second during a tune and after it.
TEST_F(TunePlayback, SystemClockKeepsItsRate) {
    uint32_t before = pc::bios_tick_count();
    uint64_t end_tick;
    play_to_end(*machine, blip_tune, &end_tick);
    EXPECT_EQ(pc::bios_tick_count() - before, 11u);
    machine->advance(3 * 65536);
    EXPECT_EQ(pc::bios_tick_count() - before, 14u);
}

TEST_F(TunePlayback, StopTuneSilencesAtOnce) {
    play_tune(title_tune);
    machine->advance(50 * tick_clocks);
    ASSERT_EQ(player_state.playing, 1);
    stop_tune();
    EXPECT_EQ(player_state.playing, 0);
    EXPECT_FALSE(pc::speaker_state().on);
    EXPECT_EQ(pc::timer_vector(), &pc::rom_timer_routine);
    size_t changes = pc::speaker_events().size();
    machine->advance(200 * tick_clocks);
    EXPECT_EQ(pc::speaker_events().size(), changes);
    stop_tune();  // idle: nothing to stop, nothing in the transcript
    std::vector<std::string> lines = events();
    EXPECT_EQ(lines.back(), "stop");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "stop"), 1);
}

// An empty text only asks; it neither stops nor restarts a playing tune.
TEST_F(TunePlayback, EmptyTextIsAQuery) {
    EXPECT_EQ(play_tune(""), 0);
    play_tune(exit_tune);
    machine->advance(30 * tick_clocks);
    Entries list = tone_list_entries();
    size_t lines = pc::trace_lines().size();
    EXPECT_EQ(play_tune(""), 1);
    EXPECT_EQ(tone_list_entries(), list);
    EXPECT_EQ(pc::trace_lines().size(), lines);
    EXPECT_EQ(pc::timer_vector(), &tune_tick);
}

// Settings alone build the lead-in and the end: playing for one tick.
TEST_F(TunePlayback, SettingsOnlyPlayForOneTick) {
    uint64_t end_tick;
    EXPECT_TRUE(play_to_end(*machine, "T120", &end_tick).empty());
    EXPECT_EQ(end_tick, 1u);
}

// A wait for the end is a plain loop on tune_playing: the machine's time
// moves on inside it, and the loop ends once the list has run out.
TEST_F(TunePlayback, WaitingForTheEnd) {
    uint64_t start = machine->now_clocks();
    play_tune(blip_tune);
    while (tune_playing()) {}
    uint64_t waited = machine->now_clocks() - start;
    EXPECT_GE(waited, 44 * tick_clocks);
    EXPECT_LT(waited, 44 * tick_clocks + pc::pit_hz / 500);  // within a couple of milliseconds
}

TEST_F(TunePlayback, SoundOffPlaysNothingAndWaitsEndAtOnce) {
    sound_on = 0;
    uint64_t start = machine->now_clocks();
    play_if_sound(exit_tune);
    blip();
    while (tune_playing()) {}
    while (play_tune("")) {}
    EXPECT_EQ(machine->now_clocks(), start);
    EXPECT_TRUE(pc::speaker_events().empty());
    EXPECT_TRUE(events().empty());
}

TEST_F(TunePlayback, SoundOnPlaysAndTurningItOffLeavesTheTune) {
    play_if_sound(exit_tune);
    EXPECT_EQ(events().back(), "tune \"" + std::string(exit_tune) + "\" -> 1 29");  // 14 notes and the lead-in
    sound_on = 0;
    machine->advance(10 * tick_clocks);
    EXPECT_EQ(player_state.playing, 1);
    sound_on = 1;
    blip();
    EXPECT_EQ(events().back(), "tune \"t250l4mno2gg.\" -> 1 5");
}

}  // namespace
