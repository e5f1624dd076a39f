// SPDX-License-Identifier: GPL-2.0-or-later
// The six time zones, numbered so that a zone's number is its offset in hours
// from zone 0. No state lies in zone 1 (Yukon); only the boats pass through it.
#include "states/geography_tables.h"

constexpr std::array<const char*, zone_count> zone_names = {
    "Alaska-Hawaii", "Yukon", "Pacific", "Mountain", "Central", "Eastern",
};

constexpr std::array<const char*, zone_count> zone_letters = {
    "A", "Y", "P", "M", "C", "E",
};
