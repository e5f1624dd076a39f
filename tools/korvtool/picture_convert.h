// SPDX-License-Identifier: GPL-2.0-or-later
// Picture files and PNG: what korvtool's show and pack commands do, kept
// apart from the command line so that it can be tested.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvtool {

// The colour set-up a picture is shown with (the maps' by default).
struct PictureColours {
    int background = 16;
    int palette = 0;
};

// "BG,PAL" with BG 0-31 and PAL 0 or 1.
bool parse_colours(const std::string& text, PictureColours* colours, std::string* error);

// The RGB values (0xRRGGBB) colours 0-3 show as, taken from the screen renderer.
std::array<uint32_t, 4> colour_values(PictureColours colours);

enum class PictureFormat { detect, packed, plain };

// A plain image file is its image: a width that is a multiple of 4 and
// exactly width / 4 * height bytes after the 6-byte header.
bool looks_plain(const std::vector<uint8_t>& file);

// The image (header and rows) a picture file holds.
bool image_from_file(const std::vector<uint8_t>& file, PictureFormat format, std::vector<uint8_t>* image,
                     std::string* error);

// PNG of the image in the given colours; the image must fit on the screen.
bool write_image_png(const std::vector<uint8_t>& image, PictureColours colours, const std::string& path,
                     std::string* error);
// An image from a PNG that uses only the four colours of the set-up.
bool read_image_png(const std::string& path, PictureColours colours, std::vector<uint8_t>* image, std::string* error);

// The packed file of an image; refused when it does not fit in a packed file.
bool pack_image(const std::vector<uint8_t>& image, std::vector<uint8_t>* packed, std::string* error);

bool read_whole_file(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);
bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);

// The commands' work: a picture file as PNG, and a PNG as a picture file.
bool picture_file_to_png(const std::string& in, const std::string& out, PictureFormat format, PictureColours colours,
                         std::string* error);
bool png_to_picture_file(const std::string& in, const std::string& out, bool plain, PictureColours colours,
                         std::string* error);

}  // namespace korvtool
