// SPDX-License-Identifier: GPL-2.0-or-later
// The generator, the permutation and the destination list, on a virtual PC
// whose clock stands still (it moves only when a program waits), so every
// reseed reads the hundredths it was started with.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "states/geography.h"
#include "states/random_choices.h"

using namespace states;

namespace {

class RandomChoices : public ::testing::Test {
protected:
    void SetUp() override { start_at("12:00:00.00"); }

    // A fresh machine and a generator and list as the game starts with them.
    void start_at(const char* time_of_day) {
        headless::Options options;
        options.start_time = time_of_day;
        options.embedded = true;
        headless::start(options);
        random_seed = 0;
        random_calls = 13;
        destination_list[0] = destination_end;
        destination_index = 0;
        list_region = -1;
    }

    std::vector<int> list() const {
        std::vector<int> out;
        for (int i = 0; destination_list[i] != destination_end; ++i) out.push_back(destination_list[i]);
        return out;
    }
};

std::vector<int> states_where(bool (*selected)(int)) {
    std::vector<int> out;
    for (int s = 0; s < state_count; ++s)
        if (selected(s)) out.push_back(s);
    return out;
}

}  // namespace

TEST_F(RandomChoices, FirstValuesFromHundredthsZero) {
    const int expected[] = {49, 44, 23, 30, 25};
    for (int value : expected) EXPECT_EQ(random_below(50), value);
}

TEST_F(RandomChoices, SeedTakesTheSignedSixteenBitProduct) {
    // The first values of v are 13849, -16794 and 31223; each lies within
    // +-32766, so it is also the next seed.
    const int expected[] = {13849, -16794, 31223};
    for (int v : expected) {
        random_below(50);
        EXPECT_EQ(random_seed, v);
    }
}

TEST_F(RandomChoices, BelowOneIsZeroButStillAdvances) {
    EXPECT_EQ(random_below(1), 0);
    EXPECT_EQ(random_calls, 1);
    EXPECT_EQ(random_seed, 13849);
    EXPECT_EQ(random_below(1), 0);
    EXPECT_EQ(random_calls, 2);
    EXPECT_EQ(random_seed, -16794);
}

TEST_F(RandomChoices, ReseedsOnTheFirstAndEveryThirteenthCallAfter) {
    std::vector<int> first_run;
    for (int i = 0; i < 13; ++i) first_run.push_back(random_below(50));
    EXPECT_EQ(random_calls, 13);
    // The 14th call starts again from the clock, which still reads hundredths 0.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(random_below(50), first_run[i]) << "call " << 14 + i;
    EXPECT_EQ(random_below(50), first_run[0]) << "call 27";
}

TEST_F(RandomChoices, SeedComesFromTheHundredths) {
    start_at("09:30:15.37");
    random_below(50);
    // 37 * 25173 + 13849 = 945250, whose low 16 bits are 27746.
    EXPECT_EQ(random_seed, 27746);
}

TEST_F(RandomChoices, PermutationOfFive) {
    int out[5];
    random_permutation(5, out);
    EXPECT_EQ(std::vector<int>(out, out + 5), (std::vector<int>{4, 2, 3, 0, 1}));
}

TEST_F(RandomChoices, PermutationHoldsEveryNumberOnce) {
    for (int n : {1, 2, 13, 50}) {
        int out[state_count];
        random_permutation(n, out);
        std::set<int> seen(out, out + n);
        EXPECT_EQ(seen.size(), size_t(n));
        EXPECT_EQ(*seen.begin(), 0);
        EXPECT_EQ(*seen.rbegin(), n - 1);
    }
}

TEST_F(RandomChoices, GroupZeroListInTheShuffledOrder) {
    build_destination_list(0);
    EXPECT_EQ(list(), (std::vector<int>{maryland, delaware, minnesota, connecticut, massachusetts, maine, new_york,
                                        rhode_island, pennsylvania, texas, new_jersey, new_hampshire, vermont}));
}

TEST_F(RandomChoices, RegionSelectsTheStates) {
    struct Case {
        int region;
        std::vector<int> states;
    };
    const Case cases[] = {
        {9, states_where([](int) { return true; })},
        {8, states_where([](int s) { return (state_group[s] & sample_flag) != 0; })},
        {0, states_where([](int s) { return (state_group[s] & group_mask) == 0; })},
        {2, states_where([](int s) { return (state_group[s] & group_mask) == 2; })},
        {3, states_where([](int s) { return (state_group[s] & group_mask) == 3; })},
    };
    for (const Case& c : cases) {
        build_destination_list(c.region);
        std::vector<int> got = list();
        EXPECT_EQ(std::set<int>(got.begin(), got.end()), std::set<int>(c.states.begin(), c.states.end()))
            << "region " << c.region;
        EXPECT_EQ(got.size(), c.states.size()) << "region " << c.region;
    }
    build_destination_list(9);
    EXPECT_EQ(list().size(), 50u);
    build_destination_list(8);
    EXPECT_EQ(list().size(), 8u);
    build_destination_list(2);
    EXPECT_EQ(list().size(), 11u);
}

TEST_F(RandomChoices, RegionsWithoutStatesListNone) {
    for (int region : {4, 5, 6, 7, 10, 255}) {
        build_destination_list(region);
        EXPECT_EQ(destination_list[0], destination_end) << "region " << region;
    }
}

TEST_F(RandomChoices, EmptyListOffersNoDestination) {
    prepare_destinations(5);
    EXPECT_EQ(next_destination(), -1);
    EXPECT_EQ(destination_index, 0);
    EXPECT_EQ(choose_destination(), -1);  // free_destination is off until a program sets it
}

TEST_F(RandomChoices, APassVisitsEveryStateOfTheRegionOnce) {
    prepare_destinations(0);
    std::vector<int> first_pass(list());
    std::vector<int> drawn;
    for (int i = 0; i < 13; ++i) drawn.push_back(next_destination());
    EXPECT_EQ(drawn, first_pass);
    // The last one of the pass started a fresh shuffle of the same region.
    EXPECT_EQ(destination_index, 0);
    std::vector<int> second_pass(list());
    EXPECT_EQ(std::set<int>(second_pass.begin(), second_pass.end()),
              std::set<int>(first_pass.begin(), first_pass.end()));
    EXPECT_EQ(next_destination(), second_pass[0]);
}

TEST_F(RandomChoices, SeriesWithTheSameRegionContinueOnePass) {
    prepare_destinations(3);
    std::vector<int> pass(list());
    int first = next_destination();
    int second = next_destination();
    prepare_destinations(3);  // a new series, same region
    EXPECT_EQ(first, pass[0]);
    EXPECT_EQ(second, pass[1]);
    EXPECT_EQ(next_destination(), pass[2]);
    EXPECT_EQ(list(), pass);
}

TEST_F(RandomChoices, AnotherRegionInBetweenStartsAFreshList) {
    prepare_destinations(3);
    next_destination();
    prepare_destinations(9);
    EXPECT_EQ(list_region, 9);
    EXPECT_EQ(destination_index, 0);
    EXPECT_EQ(list().size(), 50u);
    prepare_destinations(3);
    EXPECT_EQ(list_region, 3);
    EXPECT_EQ(destination_index, 0);
    EXPECT_EQ(list().size(), 13u);
}

TEST_F(RandomChoices, JourneyStartDiffersFromTheDestination) {
    prepare_destinations(9);
    for (int journey = 0; journey < 60; ++journey) {
        int destination = choose_destination();
        ASSERT_GE(destination, 0);
        int start = choose_start(destination);
        EXPECT_GE(start, 0);
        EXPECT_LT(start, state_count);
        EXPECT_NE(start, destination);
    }
}
