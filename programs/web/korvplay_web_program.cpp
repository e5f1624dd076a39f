// SPDX-License-Identifier: GPL-2.0-or-later
// korvplay in the page: the game on the web host, with the trip log, whose
// records go to the page's "Trip log" panel (web/trip_log.js) as they end.
#include <string>

#include "game/game_main.h"
#include "hosts/web/browser.h"
#include "pc/trace.h"
#include "programs/web/web_main.h"
#include "records/records_csv.h"
#include "records/region_file.h"
#include "records/trip_log.h"

namespace {

// The page's game is korvplay's: destinations from the region's list.
constexpr GameRules korvplay_rules{.free_destination = 0};
void korvplay_main() { game_main(korvplay_rules); }

// How long ago the record ending now began, for the page to date it.
int began_ago = 0;

void hand_to_page(const records::Record& r, void*) { korv_web_record(records::csv_line(r).c_str(), began_ago); }

void reckon(int stamp, int now_stamp, std::string*, std::string*, void*) { began_ago = now_stamp - stamp; }

records::TripLog trip_log(hand_to_page, records::first_byte_of, reckon);

void on_trace_line(const std::string& line) { trip_log.line(line); }

}  // namespace

int main(int argc, char** argv) {
    pc::trace_observe(on_trace_line);
    return web_host::run_program(argc, argv, korvplay_main);
}
