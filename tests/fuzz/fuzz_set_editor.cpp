// SPDX-License-Identifier: GPL-2.0-or-later
// A question set from untrusted bytes through the question editor: the
// first byte picks what the author does (look at every question and save,
// change a question and save, copy the set, delete a question and add one),
// the rest is the set's file, the only one on the question disk. Loading,
// browsing, editing, saving and copying must stay inside their buffers
// whatever the file says about itself.
#include <cstdint>
#include <string>

#include "editor/editor_main.h"
#include "fuzz_support.h"

namespace {
fuzz_support::fs::path root;

const char* const scripts[] = {
    // Edit the set, every question in turn, quit and save over it.
    "{Space}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
    "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}{Enter}{Enter}{Esc}",
    // Edit the first question: its text, its answer and a response, then save.
    "{Space}{Enter}{Enter}{Esc}{Space}{Space}{Enter}Changed?{Down}{Down}Ohio{Down}{Down}Yes!{Enter}Y{Enter}"
    "{Esc}{Space}{Space}{Space}{Space}{Space}{Enter}{Enter}{Enter}{Esc}",
    // Copy the set onto the disk it is on: over the old one.
    "{Space}{Space}{Enter}{Enter}{Enter}Y{Enter}{Esc}{Esc}",
    // Delete the first question, add one at the end, save under a new name.
    "{Space}{Enter}{Enter}{Esc}{Space}{Space}{Space}{Enter}Y{Enter}{Esc}{Space}{Space}{Space}{Space}{Enter}"
    "New one?{Down}{Down}Iowa{Down}{Down}{Down}{Down}{Down}{Enter}Y{Enter}{Esc}{Enter}N{Enter}Y{Enter}OTHER{Enter}"
    "{Enter}{Esc}",
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::keep_paths(argc, argv);
    root = fuzz_support::make_scratch("set_editor");
    fuzz_support::fs::create_directory_symlink(fuzz_support::bundled("pictures"), root / "pictures");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The editor writes both disks: fresh copies for every run.
    fuzz_support::copy_disk("master", root / "master");
    fuzz_support::retried([](std::error_code& ec) {
        fuzz_support::fs::remove_all(root / "questions", ec);
        if (!ec) fuzz_support::fs::create_directories(root / "questions", ec);
        if (!ec)
            fuzz_support::fs::copy_file(fuzz_support::bundled("questions") / "QUESTION.KRV",
                                        root / "questions" / "QUESTION.KRV", ec);
    });
    fuzz_support::write_file(root / "questions" / "FUZZ.QST", data + 1, size - 1);
    fuzz_support::fs::current_path(root / "master");
    fuzz_support::run_headless(editor_main, scripts[data[0] % (sizeof scripts / sizeof scripts[0])]);
    return 0;
}
