// SPDX-License-Identifier: GPL-2.0-or-later
// The named region values.
#include "records/regions.h"

#include <cctype>

namespace records {

// Groups 0-3 are the picture disk's destination groups of the state table;
// their names say where most of their states lie, and the labels name the
// states that lie elsewhere.
const RegionChoice region_choices[region_choice_count] = {
    {9, "all", "All 50 states"},
    {0, "northeast", "The Northeast (with Minnesota and Texas)"},
    {1, "southeast", "The Southeast and the Ohio valley (with Michigan)"},
    {2, "central", "The middle of the country"},
    {3, "west", "The West, Alaska and Hawaii"},
    {8, "sample", "The 8 sample states"},
};

const RegionChoice* region_by_name(const std::string& name) {
    std::string folded;
    for (char c : name) folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const RegionChoice& r : region_choices)
        if (folded == r.name || folded == std::to_string(r.value)) return &r;
    return nullptr;
}

std::string region_name(int value) {
    for (const RegionChoice& r : region_choices)
        if (r.value == value) return r.name;
    return std::to_string(value);
}

}  // namespace records
