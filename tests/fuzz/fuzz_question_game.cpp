// SPDX-License-Identifier: GPL-2.0-or-later
// A question disk from untrusted bytes played through the real question
// game: the first 50 bytes (or fewer) are QUESTION.KRV, the rest a question
// file. The chooser lists it, the game plays its questions with compass
// moves and answers, and nothing may read or draw outside its buffers.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "game/game_main.h"
#include "pc/dos_files.h"
#include "questions/question_disk.h"
#include "questions/question_play.h"
#include "screen/disks.h"
#include "screen/display.h"
#include "screen/pictures.h"
#include "sound/tune_player.h"
#include "states/settings.h"

namespace {
fuzz_support::fs::path root;

void play() {
    program_rules = game_program_rules;
    sound_on = 1;
    pc::map_drive('B', (root / "disk").string());
    std::snprintf(question_path, sizeof question_path, "B:");
    load_image(car_mark, car_mark_size, "auto", disk_master);
    play_questions();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::keep_paths(argc, argv);
    root = fuzz_support::make_scratch("questions");
    fuzz_support::copy_disk("master", root / "master");
    fuzz_support::fs::create_directories(root / "disk");
    fuzz_support::fs::current_path(root / "master");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t index_size = size < static_cast<size_t>(index_file_size) ? size : index_file_size;
    fuzz_support::write_file(root / "disk" / index_file_name, data, index_size);
    fuzz_support::write_file(root / "disk" / "FUZZ.QST", data + index_size, size - index_size);
    // Choose the set, then drive and answer: three tries a question.
    std::string keys = "{Enter}";
    for (int i = 0; i < 8; ++i) keys += "N{Enter}E{Enter}S{Enter}W{Enter}";
    keys += "{Esc}";
    fuzz_support::run_headless(play, keys);
    return 0;
}
