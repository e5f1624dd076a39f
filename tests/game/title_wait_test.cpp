// SPDX-License-Identifier: GPL-2.0-or-later
// The end of the title: once the title tune has ended, the start-up checks
// once more for a key and pauses two seconds. No host may take those polls
// for a wait for a key (the window slept on them, and the page stayed on
// the title).
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "game/start_up.h"
#include "pc/sleep_choice.h"
#include "pc/timer.h"
#include "pc/trace.h"
#include "tests/support/files.h"
#include "tests/support/fresh_machine.h"
#include "tests/support/transcript.h"

namespace fs = std::filesystem;

namespace {

struct Wait {
    pc::WaitReason why;
    bool tune_playing;
    pc::SleepChoice choice;
};

// Stands in front of the headless host and notes each wait with the choice
// every host makes from it.
class ChoiceRecorder : public pc::Host {
public:
    explicit ChoiceRecorder(pc::Host* inner) : inner_(inner) { pc::set_host(this); }
    ~ChoiceRecorder() override { pc::set_host(inner_); }
    void pump(pc::WaitReason why) override {
        pc::SleepChoice choice = watch_.choose(why);
        waits.push_back({why, watch_.facts().tune_playing, choice});
        inner_->pump(why);
    }
    uint64_t time_of_day_ms() override { return inner_->time_of_day_ms(); }
    uint64_t stamp_hundredths() override { return inner_->stamp_hundredths(); }
    void finish(int exit_code) override { inner_->finish(exit_code); }
    bool set_file_attributes(const std::string& host_path, uint16_t attributes) override {
        return inner_->set_file_attributes(host_path, attributes);
    }
    std::vector<Wait> waits;

private:
    pc::Host* inner_;
    pc::WaitWatch watch_;
};

TEST(TitleWait, AfterTheTitleTuneNothingWaitsForAKey) {
    fs::path master = fs::path(KORV_SOURCE_DIR) / "data" / "master";
    if (!fs::exists(master / "car.pic")) GTEST_SKIP() << "no bundled master disk";
    fs::path dir = test_support::scratch_directory("title_wait");
    for (const auto& entry : fs::directory_iterator(master))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
    fs::path saved = fs::current_path();
    fs::current_path(dir);

    // A key long after the menu is up: the title tune plays to its end.
    headless::HeadlessHost& host = test_support::fresh_machine("{wait 2500}{Esc}", game_rules);
    bool returned = false;
    std::vector<Wait> waits;
    {
        ChoiceRecorder recorder(&host);
        try {
            start_up();
            returned = true;
        } catch (const pc::ProgramEnded&) {}
        waits = recorder.waits;
    }
    fs::current_path(saved);
    EXPECT_TRUE(returned) << "the run ended during the start-up";
    EXPECT_EQ(test_support::count_prefix(test_support::events(), "delay 200"), 1);
    EXPECT_EQ(test_support::count_prefix(test_support::events(), "stop"), 0);  // the tune played to its end

    // From the tune's end to the pause, no wait is one for a key.
    size_t end = 0;
    for (size_t i = 1; i < waits.size(); ++i)
        if (waits[i - 1].tune_playing && !waits[i].tune_playing) end = i;
    ASSERT_GT(end, 0u) << "the tune never played";
    size_t pause = end;
    while (pause < waits.size() && waits[pause].why != pc::WaitReason::idle) ++pause;
    ASSERT_LT(pause, waits.size());
    ASSERT_GT(pause, end) << "no poll after the tune's end";
    for (size_t i = end; i < pause; ++i) EXPECT_FALSE(pc::waits_for_key(waits[i].choice)) << "wait " << i;
}

}  // namespace
