// SPDX-License-Identifier: GPL-2.0-or-later
// Screenshots as PNG files, for the hosts that write them and the tools.
#include "hosts/common/png_file.h"

#include <png.h>

#include <cstdio>

namespace host {

using pc::RgbImage;

namespace {

// Scale factors of a screenshot. Aspect-correct: a 320x200 screen shows at
// 4:3, so rows are stretched by 1.2 relative to columns: 320x200 becomes
// 1600x1200 (5 by 6, even pixels); 640x200 becomes 1280x960.
struct PngScale {
    int sx, sy_num, sy_den;
};

PngScale png_scale(const RgbImage& image, bool aspect_correct) {
    if (!aspect_correct) return {1, 1, 1};
    if (image.width == 320) return {5, 6, 1};
    return {2, 24, 5};
}

bool write_png_rows(FILE* f, const RgbImage& image, const PngScale& scale) {
    const int out_w = image.width * scale.sx;
    const int out_h = image.height * scale.sy_num / scale.sy_den;
    std::vector<png_byte> row(static_cast<size_t>(out_w) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(out_w), static_cast<png_uint_32>(out_h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < out_h; ++y) {
        int src_y = y * scale.sy_den / scale.sy_num;
        for (int x = 0; x < out_w; ++x) {
            uint32_t c = image.pixels[static_cast<size_t>(src_y) * image.width + x / scale.sx];
            row[3 * x] = static_cast<png_byte>(c >> 16);
            row[3 * x + 1] = static_cast<png_byte>(c >> 8);
            row[3 * x + 2] = static_cast<png_byte>(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png(const RgbImage& image, const char* path, bool aspect_correct) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = write_png_rows(f, image, png_scale(image, aspect_correct));
    ok = std::fclose(f) == 0 && ok;
    // Half a picture is no screenshot: a failed one leaves no file.
    if (!ok) std::remove(path);
    return ok;
}

}  // namespace host
