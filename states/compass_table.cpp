// SPDX-License-Identifier: GPL-2.0-or-later
// The compass walk: for each state the state reached by going north, south,
// east and west. These are directions on the map, not the border relation:
// Washington north is Alaska, California west is Hawaii, and one state may
// stand in two directions.
#include "states/geography_tables.h"

using namespace states;

namespace {

constexpr int none = -1;

// The table keeps its columns.
// clang-format off
constexpr int compass_table[state_count][4] = {
    //                       north            south            east             west
    /*  0 Alabama        */ {tennessee,       florida,         georgia,         mississippi},
    /*  1 Arizona        */ {utah,            none,            new_mexico,      california},
    /*  2 Arkansas       */ {missouri,        louisiana,       tennessee,       oklahoma},
    /*  3 California     */ {oregon,          none,            nevada,          hawaii},
    /*  4 Colorado       */ {wyoming,         new_mexico,      kansas,          utah},
    /*  5 Connecticut    */ {massachusetts,   new_york,        rhode_island,    new_york},
    /*  6 Delaware       */ {new_jersey,      virginia,        none,            maryland},
    /*  7 Florida        */ {georgia,         none,            none,            alabama},
    /*  8 Georgia        */ {tennessee,       florida,         south_carolina,  alabama},
    /*  9 Idaho          */ {montana,         utah,            wyoming,         oregon},
    /* 10 Illinois       */ {wisconsin,       missouri,        indiana,         missouri},
    /* 11 Indiana        */ {michigan,        kentucky,        ohio,            illinois},
    /* 12 Iowa           */ {minnesota,       missouri,        illinois,        nebraska},
    /* 13 Kansas         */ {nebraska,        oklahoma,        missouri,        colorado},
    /* 14 Kentucky       */ {ohio,            tennessee,       virginia,        illinois},
    /* 15 Louisiana      */ {arkansas,        none,            mississippi,     texas},
    /* 16 Maine          */ {none,            new_hampshire,   none,            new_hampshire},
    /* 17 Maryland       */ {pennsylvania,    virginia,        delaware,        west_virginia},
    /* 18 Massachusetts  */ {new_hampshire,   connecticut,     none,            new_york},
    /* 19 Michigan       */ {none,            ohio,            none,            wisconsin},
    /* 20 Mississippi    */ {tennessee,       louisiana,       alabama,         louisiana},
    /* 21 Missouri       */ {iowa,            arkansas,        illinois,        kansas},
    /* 22 Minnesota      */ {none,            iowa,            wisconsin,       south_dakota},
    /* 23 Montana        */ {none,            wyoming,         north_dakota,    idaho},
    /* 24 Nebraska       */ {south_dakota,    kansas,          iowa,            wyoming},
    /* 25 Nevada         */ {oregon,          arizona,         utah,            california},
    /* 26 New Hampshire  */ {maine,           massachusetts,   maine,           vermont},
    /* 27 New Jersey     */ {new_york,        delaware,        none,            pennsylvania},
    /* 28 New Mexico     */ {colorado,        none,            texas,           arizona},
    /* 29 New York       */ {vermont,         pennsylvania,    massachusetts,   pennsylvania},
    /* 30 North Carolina */ {virginia,        south_carolina,  none,            tennessee},
    /* 31 North Dakota   */ {none,            south_dakota,    minnesota,       montana},
    /* 32 Ohio           */ {michigan,        kentucky,        pennsylvania,    indiana},
    /* 33 Oklahoma       */ {kansas,          texas,           arkansas,        new_mexico},
    /* 34 Oregon         */ {washington,      california,      idaho,           hawaii},
    /* 35 Pennsylvania   */ {new_york,        maryland,        new_jersey,      ohio},
    /* 36 Rhode Island   */ {massachusetts,   none,            none,            connecticut},
    /* 37 South Carolina */ {north_carolina,  georgia,         none,            georgia},
    /* 38 South Dakota   */ {north_dakota,    nebraska,        minnesota,       wyoming},
    /* 39 Tennessee      */ {kentucky,        alabama,         north_carolina,  arkansas},
    /* 40 Texas          */ {oklahoma,        none,            louisiana,       new_mexico},
    /* 41 Utah           */ {idaho,           arizona,         colorado,        nevada},
    /* 42 Vermont        */ {none,            massachusetts,   new_hampshire,   new_york},
    /* 43 Virginia       */ {maryland,        north_carolina,  none,            west_virginia},
    /* 44 Washington     */ {alaska,          oregon,          idaho,           hawaii},
    /* 45 West Virginia  */ {pennsylvania,    virginia,        virginia,        kentucky},
    /* 46 Wisconsin      */ {michigan,        illinois,        michigan,        minnesota},
    /* 47 Wyoming        */ {montana,         colorado,        nebraska,        idaho},
    /* 48 Alaska         */ {none,            washington,      none,            none},
    /* 49 Hawaii         */ {alaska,          none,            california,      none},
};
// clang-format on

constexpr std::array<std::array<uint8_t, 4>, state_count> one_based() {
    std::array<std::array<uint8_t, 4>, state_count> out{};
    for (int s = 0; s < state_count; ++s)
        for (int d = 0; d < 4; ++d) out[s][d] = uint8_t(compass_table[s][d] + 1);
    return out;
}

}  // namespace

constexpr std::array<std::array<uint8_t, 4>, state_count> compass_neighbours = one_based();
