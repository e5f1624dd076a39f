// SPDX-License-Identifier: GPL-2.0-or-later
// Which states border which, and where the road (or the boat line) leaves a
// state towards each neighbour. One row a state, slots in order: the game
// searches the slots from 0 upward and uses the border point of the first slot
// that holds the other state, so the order is part of the data.
//
// Alaska and Hawaii are joined with each other and with California, Oregon and
// Washington by boat; their border points are ports, one per island state.
#include "states/geography_tables.h"

using namespace states;

namespace {

struct Link {
    int state = -1;  // -1: unused slot
    Point border{};
};

// The table keeps its columns.
// clang-format off
constexpr Link neighbour_table[state_count][neighbour_slot_count] = {
    /*  0 Alabama        */ {{florida, {231, 129}}, {georgia, {238, 113}}, {mississippi, {217, 119}}, {tennessee, {225, 102}}},
    /*  1 Arizona        */ {{california, {56, 109}}, {nevada, {60, 97}}, {new_mexico, {89, 111}}, {utah, {77, 92}}, {colorado, {92, 92}}},
    /*  2 Arkansas       */ {{louisiana, {190, 119}}, {mississippi, {200, 111}}, {missouri, {191, 97}}, {oklahoma, {177, 107}}, {tennessee, {205, 102}}, {texas, {180, 117}}},
    /*  3 California     */ {{arizona, {273, 116}}, {nevada, {266, 107}}, {oregon, {256, 100}}, {alaska, {258, 110}}, {hawaii, {258, 110}}},
    /*  4 Colorado       */ {{kansas, {132, 83}}, {nebraska, {132, 71}}, {new_mexico, {112, 92}}, {oklahoma, {129, 92}}, {utah, {93, 80}}, {wyoming, {109, 68}}, {arizona, {92, 92}}},
    /*  5 Connecticut    */ {{massachusetts, {298, 42}}, {new_york, {293, 46}}, {rhode_island, {302, 43}}},
    /*  6 Delaware       */ {{maryland, {282, 62}}, {new_jersey, {286, 58}}, {pennsylvania, {281, 60}}},
    /*  7 Florida        */ {{alabama, {231, 129}}, {georgia, {253, 130}}},
    /*  8 Georgia        */ {{alabama, {238, 113}}, {florida, {253, 130}}, {north_carolina, {244, 100}}, {south_carolina, {256, 110}}, {tennessee, {236, 101}}},
    /*  9 Idaho          */ {{montana, {74, 26}}, {nevada, {60, 54}}, {oregon, {56, 40}}, {utah, {75, 56}}, {washington, {60, 17}}, {wyoming, {86, 48}}},
    /* 10 Illinois       */ {{indiana, {214, 74}}, {iowa, {195, 63}}, {kentucky, {213, 90}}, {missouri, {203, 81}}, {wisconsin, {203, 55}}},
    /* 11 Indiana        */ {{illinois, {214, 74}}, {kentucky, {224, 83}}, {michigan, {225, 57}}, {ohio, {231, 66}}},
    /* 12 Iowa           */ {{illinois, {195, 63}}, {missouri, {180, 70}}, {minnesota, {178, 51}}, {nebraska, {165, 63}}, {south_dakota, {164, 54}}, {wisconsin, {194, 54}}},
    /* 13 Kansas         */ {{colorado, {132, 83}}, {missouri, {176, 83}}, {nebraska, {151, 75}}, {oklahoma, {154, 92}}},
    /* 14 Kentucky       */ {{illinois, {213, 90}}, {indiana, {224, 83}}, {missouri, {209, 93}}, {ohio, {239, 77}}, {tennessee, {226, 92}}, {virginia, {246, 86}}, {west_virginia, {246, 80}}},
    /* 15 Louisiana      */ {{arkansas, {190, 119}}, {mississippi, {199, 129}}, {texas, {185, 132}}},
    /* 16 Maine          */ {{new_hampshire, {299, 25}}},
    /* 17 Maryland       */ {{delaware, {284, 62}}, {pennsylvania, {274, 62}}, {virginia, {277, 71}}, {west_virginia, {262, 65}}},
    /* 18 Massachusetts  */ {{connecticut, {298, 42}}, {new_hampshire, {300, 36}}, {new_york, {292, 40}}, {rhode_island, {304, 40}}, {vermont, {293, 37}}},
    /* 19 Michigan       */ {{indiana, {225, 57}}, {ohio, {233, 58}}, {wisconsin, {204, 33}}},
    /* 20 Mississippi    */ {{alabama, {217, 119}}, {arkansas, {200, 111}}, {louisiana, {199, 129}}, {tennessee, {211, 103}}},
    /* 21 Missouri       */ {{arkansas, {191, 97}}, {illinois, {203, 81}}, {iowa, {180, 70}}, {kansas, {176, 83}}, {kentucky, {209, 93}}, {nebraska, {168, 72}}, {oklahoma, {176, 94}}, {tennessee, {206, 97}}},
    /* 22 Minnesota      */ {{iowa, {178, 51}}, {north_dakota, {162, 26}}, {south_dakota, {163, 43}}, {wisconsin, {181, 39}}},
    /* 23 Montana        */ {{idaho, {74, 26}}, {north_dakota, {124, 26}}, {south_dakota, {124, 38}}, {wyoming, {105, 40}}},
    /* 24 Nebraska       */ {{colorado, {132, 71}}, {iowa, {165, 63}}, {kansas, {151, 75}}, {missouri, {168, 72}}, {south_dakota, {144, 54}}, {wyoming, {124, 61}}},
    /* 25 Nevada         */ {{arizona, {60, 97}}, {california, {36, 78}}, {idaho, {60, 54}}, {oregon, {44, 52}}, {utah, {63, 74}}},
    /* 26 New Hampshire  */ {{maine, {299, 25}}, {massachusetts, {300, 36}}, {vermont, {293, 29}}},
    /* 27 New Jersey     */ {{delaware, {286, 58}}, {new_york, {289, 52}}, {pennsylvania, {286, 55}}},
    /* 28 New Mexico     */ {{arizona, {89, 111}}, {colorado, {112, 92}}, {oklahoma, {126, 94}}, {texas, {126, 116}}, {utah, {92, 92}}},
    /* 29 New York       */ {{connecticut, {293, 43}}, {massachusetts, {292, 40}}, {new_jersey, {289, 52}}, {pennsylvania, {273, 49}}, {vermont, {287, 31}}},
    /* 30 North Carolina */ {{georgia, {244, 100}}, {south_carolina, {263, 98}}, {tennessee, {245, 95}}, {virginia, {267, 88}}},
    /* 31 North Dakota   */ {{minnesota, {162, 26}}, {montana, {124, 26}}, {south_dakota, {144, 36}}},
    /* 32 Ohio           */ {{indiana, {231, 66}}, {kentucky, {239, 77}}, {michigan, {233, 58}}, {pennsylvania, {254, 58}}, {west_virginia, {252, 69}}},
    /* 33 Oklahoma       */ {{arkansas, {177, 107}}, {colorado, {129, 92}}, {kansas, {154, 92}}, {missouri, {176, 94}}, {new_mexico, {126, 94}}, {texas, {154, 116}}},
    /* 34 Oregon         */ {{california, {256, 100}}, {idaho, {269, 95}}, {nevada, {266, 100}}, {washington, {261, 91}}, {alaska, {252, 96}}, {hawaii, {252, 96}}},
    /* 35 Pennsylvania   */ {{delaware, {283, 60}}, {maryland, {274, 62}}, {new_jersey, {286, 55}}, {new_york, {273, 49}}, {ohio, {254, 58}}, {west_virginia, {258, 64}}},
    /* 36 Rhode Island   */ {{connecticut, {302, 43}}, {massachusetts, {304, 40}}},
    /* 37 South Carolina */ {{georgia, {256, 110}}, {north_carolina, {263, 98}}},
    /* 38 South Dakota   */ {{iowa, {164, 54}}, {minnesota, {163, 43}}, {montana, {124, 38}}, {nebraska, {144, 54}}, {north_dakota, {144, 36}}, {wyoming, {124, 47}}},
    /* 39 Tennessee      */ {{alabama, {225, 102}}, {arkansas, {205, 102}}, {georgia, {236, 101}}, {kentucky, {226, 92}}, {mississippi, {211, 103}}, {missouri, {206, 97}}, {north_carolina, {245, 95}}, {virginia, {247, 90}}},
    /* 40 Texas          */ {{arkansas, {180, 117}}, {louisiana, {185, 132}}, {new_mexico, {126, 116}}, {oklahoma, {154, 116}}},
    /* 41 Utah           */ {{arizona, {77, 92}}, {colorado, {93, 80}}, {idaho, {75, 56}}, {nevada, {63, 74}}, {wyoming, {85, 64}}, {new_mexico, {92, 92}}},
    /* 42 Vermont        */ {{massachusetts, {293, 37}}, {new_hampshire, {293, 29}}, {new_york, {287, 31}}},
    /* 43 Virginia       */ {{kentucky, {246, 86}}, {maryland, {277, 71}}, {north_carolina, {267, 88}}, {tennessee, {247, 90}}, {west_virginia, {261, 78}}},
    /* 44 Washington     */ {{idaho, {270, 87}}, {oregon, {261, 91}}, {alaska, {259, 87}}, {hawaii, {259, 87}}},
    /* 45 West Virginia  */ {{kentucky, {246, 80}}, {maryland, {262, 65}}, {ohio, {252, 69}}, {pennsylvania, {258, 64}}, {virginia, {261, 78}}},
    /* 46 Wisconsin      */ {{illinois, {203, 55}}, {iowa, {194, 54}}, {michigan, {204, 33}}, {minnesota, {181, 39}}},
    /* 47 Wyoming        */ {{colorado, {109, 68}}, {idaho, {86, 48}}, {montana, {105, 40}}, {nebraska, {124, 61}}, {south_dakota, {124, 47}}, {utah, {85, 64}}},
    /* 48 Alaska         */ {{california, {212, 49}}, {oregon, {212, 49}}, {washington, {212, 49}}, {hawaii, {212, 49}}},
    /* 49 Hawaii         */ {{california, {180, 140}}, {oregon, {180, 140}}, {washington, {180, 140}}, {alaska, {180, 140}}},
};
// clang-format on

template <typename T, typename Pick>
constexpr std::array<std::array<T, neighbour_slot_count>, state_count> slots(Pick pick) {
    std::array<std::array<T, neighbour_slot_count>, state_count> out{};
    for (int s = 0; s < state_count; ++s)
        for (int j = 0; j < neighbour_slot_count; ++j) out[s][j] = pick(neighbour_table[s][j]);
    return out;
}

}  // namespace

constexpr std::array<std::array<uint8_t, neighbour_slot_count>, state_count> neighbours =
    slots<uint8_t>([](const Link& link) { return uint8_t(link.state + 1); });
constexpr std::array<std::array<Point, neighbour_slot_count>, state_count> border_points =
    slots<Point>([](const Link& link) { return link.border; });
