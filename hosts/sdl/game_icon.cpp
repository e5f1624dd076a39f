// SPDX-License-Identifier: GPL-2.0-or-later
// Decodes the built-in icon PNG.
#include "hosts/sdl/game_icon.h"

#include <png.h>

#include <cstddef>
#include <cstdint>

extern const unsigned char korv_game_icon_png[];
extern const size_t korv_game_icon_png_size;

namespace sdl_host {

pc::RgbImage game_icon() {
    pc::RgbImage icon;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, korv_game_icon_png, korv_game_icon_png_size)) return icon;
    png.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB words on a little-endian machine
    std::vector<uint32_t> pixels(static_cast<size_t>(png.width) * png.height);
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) return icon;
    icon.width = static_cast<int>(png.width);
    icon.height = static_cast<int>(png.height);
    icon.pixels = std::move(pixels);
    return icon;
}

}  // namespace sdl_host
