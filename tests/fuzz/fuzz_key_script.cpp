// SPDX-License-Identifier: GPL-2.0-or-later
// Key scripts from untrusted bytes, typed into the three programs on copies
// of the bundled disks. The first byte picks the program, the first line
// after it is the --time value, the rest is the script: whatever the keys,
// the program must run to its end without a fault.
#include <cstdint>
#include <string>

#include "editor/editor_main.h"
#include "fuzz_support.h"
#include "game/game_main.h"
#include "hosts/common/key_script.h"
#include "setup/setup_main.h"

namespace {
fuzz_support::fs::path root;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::keep_paths(argc, argv);
    root = fuzz_support::make_scratch("keys");
    // The picture disk is only read; the master and question disks are
    // copied again for every run, since the editor and the set-up write there.
    fuzz_support::fs::create_directory_symlink(fuzz_support::bundled("pictures"), root / "pictures");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t line_end = rest.find('\n');
    std::string time_text = line_end == std::string::npos ? rest : rest.substr(0, line_end);
    std::string keys = line_end == std::string::npos ? "" : rest.substr(line_end + 1);
    // As the options do: a bad time or script stops before anything runs.
    if (host::parse_time_of_day(time_text) < 0) time_text.clear();
    host::KeyScript script;
    std::string error;
    if (!host::parse_key_script(keys, &script, &error)) return 0;
    // A {wait} of hours is typed at once in virtual time, but the ticks it
    // skips are still run one by one; keep each run short.
    for (const auto& item : script.items)
        if (item.kind == host::ScriptItem::wait && item.hundredths > 6000) return 0;
    for (const auto& item : script.items)
        if (item.kind == host::ScriptItem::shot) return 0;  // no PNG files from the fuzzer

    fuzz_support::copy_disk("master", root / "master");
    // The game program beside the set-up, which stops at once without it:
    // its reader of define.kvd and its writers get the keys too.
    static const uint8_t game_program[] = "the game program\n";
    fuzz_support::write_file(root / "master" / "korvplay", game_program, sizeof game_program - 1);
    fuzz_support::copy_disk("questions", root / "questions");
    fuzz_support::fs::current_path(root / "master");
    void (*programs[3])() = {[] { game_main(GameRules{.free_destination = 0}); }, editor_main, setup_main};
    fuzz_support::run_headless(programs[data[0] % 3], keys, time_text);
    return 0;
}
