// SPDX-License-Identifier: GPL-2.0-or-later
// "korvtool icon": a square desktop icon of SIZE pixels from a part of a
// picture file, as the game's art shows it at 4:3 (a pixel 1.2 times taller
// than wide), background colour 0 transparent, smoothly reduced.
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/korvtool/korvtool.h"
#include "tools/korvtool/picture_convert.h"

namespace {

const char icon_usage[] = "icon FILE SIZE OUT.png [--crop X,Y,W,H] [--colours BG,PAL]";

int fail(const std::string& message) {
    std::fprintf(stderr, "korvtool: %s\n", message.c_str());
    return 1;
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// Colour 0-3 of the image's pixel (four pixels a byte, the leftmost in the high bits).
int pixel_at(const std::vector<uint8_t>& image, int width, int x, int y) {
    int bytes_per_row = (width + 3) / 4;
    uint8_t b = image[6 + static_cast<size_t>(y) * bytes_per_row + x / 4];
    return (b >> (6 - 2 * (x % 4))) & 3;
}

int icon_command(const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    korvtool::PictureColours colours;
    Box crop{-1, -1, -1, -1};
    for (size_t i = 0; i < args.size(); ++i) {
        std::string error;
        if (args[i] == "--crop" && i + 1 < args.size()) {
            if (std::sscanf(args[++i].c_str(), "%d,%d,%d,%d", &crop.x, &crop.y, &crop.w, &crop.h) != 4)
                return fail("--crop takes X,Y,W,H");
        } else if (args[i] == "--colours" && i + 1 < args.size()) {
            if (!korvtool::parse_colours(args[++i], &colours, &error)) return fail(error);
        } else {
            positional.push_back(args[i]);
        }
    }
    int size = positional.size() == 3 ? std::atoi(positional[1].c_str()) : 0;
    if (size < 8 || size > 1024) {
        std::fprintf(stderr, "usage: korvtool %s\n", icon_usage);
        return 2;
    }
    std::vector<uint8_t> file, image;
    std::string error;
    if (!korvtool::read_whole_file(positional[0], &file, &error) ||
        !korvtool::image_from_file(file, korvtool::PictureFormat::detect, &image, &error))
        return fail(positional[0] + ": " + error);
    int width = image[0] | image[1] << 8, height = image[2] | image[3] << 8;
    if (crop.w < 0) crop = Box{0, 0, width, height};
    crop.w = std::min(crop.w, width - crop.x);
    crop.h = std::min(crop.h, height - crop.y);
    if (crop.x < 0 || crop.y < 0 || crop.w <= 0 || crop.h <= 0) return fail("--crop lies outside the picture");

    // Trimmed to what is drawn in the crop.
    Box drawn{crop.x + crop.w, crop.y + crop.h, 0, 0};
    int right = -1, bottom = -1;
    for (int y = crop.y; y < crop.y + crop.h; ++y)
        for (int x = crop.x; x < crop.x + crop.w; ++x)
            if (pixel_at(image, width, x, y) != 0) {
                drawn.x = std::min(drawn.x, x), drawn.y = std::min(drawn.y, y);
                right = std::max(right, x), bottom = std::max(bottom, y);
            }
    if (right < 0) return fail("nothing is drawn in the crop");
    drawn.w = right - drawn.x + 1;
    drawn.h = bottom - drawn.y + 1;

    // The square the art is centred in, in source pixels; a row is 1.2 pixels tall.
    double art_w = drawn.w, art_h = drawn.h * 1.2;
    double side = std::max(art_w, art_h) * 1.04;  // a small margin
    double left = drawn.x - (side - art_w) / 2, top = drawn.y * 1.2 - (side - art_h) / 2;
    std::array<uint32_t, 4> rgb = korvtool::colour_values(colours);

    // Each icon pixel averages a grid of samples of the source (premultiplied alpha).
    constexpr int samples = 8;
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
    for (int iy = 0; iy < size; ++iy)
        for (int ix = 0; ix < size; ++ix) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    double px = left + (ix + (sx + 0.5) / samples) * side / size;
                    double py = (top + (iy + (sy + 0.5) / samples) * side / size) / 1.2;
                    int x = static_cast<int>(px), y = static_cast<int>(py);
                    if (px < 0 || py < 0 || x >= width || y >= height) continue;
                    int c = pixel_at(image, width, x, y);
                    if (c == 0) continue;
                    r += (rgb[c] >> 16) & 0xFF, g += (rgb[c] >> 8) & 0xFF, b += rgb[c] & 0xFF, a += 1;
                }
            uint8_t* o = &out[(static_cast<size_t>(iy) * size + ix) * 4];
            if (a > 0) {
                o[0] = static_cast<uint8_t>(r / a + 0.5), o[1] = static_cast<uint8_t>(g / a + 0.5);
                o[2] = static_cast<uint8_t>(b / a + 0.5);
            }
            o[3] = static_cast<uint8_t>(255.0 * a / (samples * samples) + 0.5);
        }

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(size);
    png.height = static_cast<png_uint_32>(size);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, positional[2].c_str(), 0, out.data(), 0, nullptr))
        return fail(positional[2] + ": " + png.message);
    return 0;
}

}  // namespace

KORVTOOL_COMMAND("icon",
                 "icon FILE SIZE OUT.png [--crop X,Y,W,H] [--colours BG,PAL]\n"
                 "                           a square RGBA icon of SIZE pixels from what is drawn in the crop",
                 icon_command);
