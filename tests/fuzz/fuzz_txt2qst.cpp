// SPDX-License-Identifier: GPL-2.0-or-later
// The text form of question sets from untrusted bytes through
// `korvtool txt2qst --index`, and what it writes back through qst2txt.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "korvtool_commands.h"
#include "quiet_output.h"
#include "tools/korvtool/question_commands.cpp"

namespace {
fuzz_support::fs::path root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    root = fuzz_support::make_scratch("txt2qst");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::fs::path in = root / "in.txt", out = root / "out";
    std::error_code ec;
    fuzz_support::fs::remove_all(out, ec);
    fuzz_support::fs::create_directories(out);
    fuzz_support::write_file(in, data, size);
    fuzz_support::QuietOutput quiet;
    if (txt2qst_command({"--index", in.string(), out.string()}) != 0) return 0;
    std::vector<std::string> written;
    for (const auto& e : fuzz_support::fs::directory_iterator(out)) written.push_back(e.path().string());
    if (!written.empty()) qst2txt_command(written);
    return 0;
}
