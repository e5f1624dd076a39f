// SPDX-License-Identifier: GPL-2.0-or-later
// Question files and QUESTION.KRV from untrusted bytes through
// `korvtool qst2txt`: the first 50 bytes (or fewer) are the index, the rest
// a question file.
#include <cstdint>

#include "fuzz_support.h"
#include "korvtool_commands.h"
#include "quiet_output.h"
#include "tools/korvtool/question_commands.cpp"

namespace {
fuzz_support::fs::path root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    root = fuzz_support::make_scratch("qst2txt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t index_size = size < static_cast<size_t>(index_file_size) ? size : index_file_size;
    fuzz_support::write_file(root / "QUESTION.KRV", data, index_size);
    fuzz_support::write_file(root / "FUZZ.QST", data + index_size, size - index_size);
    fuzz_support::QuietOutput quiet;
    qst2txt_command({(root / "QUESTION.KRV").string(), (root / "FUZZ.QST").string()});
    return 0;
}
