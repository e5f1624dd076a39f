// SPDX-License-Identifier: GPL-2.0-or-later
// PNG files from untrusted bytes through `korvtool pack`, as a packed and as
// a plain picture file; what it writes must read back as the same image.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "quiet_output.h"
#include "tools/korvtool/picture_convert.h"

namespace {
fuzz_support::fs::path root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    root = fuzz_support::make_scratch("png");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string in = (root / "in.png").string();
    fuzz_support::write_file(in, data, size);
    fuzz_support::QuietOutput quiet;
    korvtool::PictureColours colours;
    for (bool plain : {false, true}) {
        std::string out = (root / (plain ? "out.img" : "out.pac")).string();
        std::string error;
        if (!korvtool::png_to_picture_file(in, out, plain, colours, &error)) continue;
        std::vector<uint8_t> file, image, expected;
        if (!korvtool::read_whole_file(out, &file, &error)) std::abort();
        if (!korvtool::image_from_file(file, plain ? korvtool::PictureFormat::plain : korvtool::PictureFormat::packed,
                                       &image, &error))
            std::abort();
        // An unpacked picture fills a full-screen buffer; the image is its start.
        if (!korvtool::read_image_png(in, colours, &expected, &error) || image.size() < expected.size() ||
            !std::equal(expected.begin(), expected.end(), image.begin()))
            std::abort();
    }
    return 0;
}
