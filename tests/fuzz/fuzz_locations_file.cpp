// SPDX-License-Identifier: GPL-2.0-or-later
// define.kvd from untrusted bytes: whatever the file holds, the two
// locations stay within their limits and hold no blanks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "hosts/headless/headless_host.h"
#include "pc/dos_files.h"
#include "pc/rgb.h"
#include "pc/video.h"
#include "screen/disks.h"
#include "screen/display.h"
#include "screen/locations_file.h"
#include "screen/text.h"

namespace {
std::string scratch_dir, locations_file;

void remove_scratch_dir() {
    std::error_code ec;
    std::filesystem::remove_all(scratch_dir, ec);
}

bool has_blank(const char* text) {
    for (; *text; ++text)
        if (std::strchr(" \t\r\n\v\f", *text)) return true;
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    headless::Options options;
    options.embedded = true;
    headless::start(options);
    char pattern[] = "/tmp/korv_fuzz_locations_XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) std::abort();
    scratch_dir = dir;
    std::atexit(remove_scratch_dir);
    pc::map_drive('C', scratch_dir);
    locations_file = scratch_dir + "/define.kvd";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(locations_file.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    read_locations_file();
    if (std::strlen(picture_path) > picture_path_limit || std::strlen(question_path) > question_path_limit)
        std::abort();
    if (has_blank(picture_path) || has_blank(question_path)) std::abort();
    // The locations reach the screen in the disk prompts: every byte must
    // draw, in graphics and in text.
    for (int mode = 0; mode < 2; ++mode) {
        if (mode == 0)
            set_graphics_mode(0), mark_graphics();
        else
            set_text_40();
        draw_text(0, 6, 3, 0, 0, picture_path);
        draw_text(0, 8, 2, 3, 1, question_path);
    }
    pc::render_rgb(pc::video());
    return 0;
}
