// SPDX-License-Identifier: GPL-2.0-or-later
// The game's results.csv: the trip log of a run (records/trip_log.h),
// appended record by record as journeys and questions end.
#pragma once
#include <string>

namespace host {

// results.csv in the user's data directory; empty when there is none.
std::string default_results_path();

// From now on, every record of this run is appended to the file at path
// (its directory made when missing). A record that cannot be written is a
// one-line message on stderr; the game goes on.
void log_results_to(const std::string& program, const std::string& path);

}  // namespace host
