// SPDX-License-Identifier: GPL-2.0-or-later
// The region values of the picture disk's region.byt that select journeys'
// destinations, by the names the page, the options and the trip log use.
#pragma once
#include <string>

namespace records {

struct RegionChoice {
    int value;          // the first byte of region.byt
    const char* name;   // for --region, the settings file and the trip log
    const char* label;  // for people: where the region's states lie
};

// The six values that select destinations, all fifty states first.
inline constexpr int region_choice_count = 6;
extern const RegionChoice region_choices[region_choice_count];

// The choice of a name (any letter case) or of its value in decimal; null
// for anything else.
const RegionChoice* region_by_name(const std::string& name);
// The name of a region value; a value that selects no destination is named
// by its number.
std::string region_name(int value);

}  // namespace records
