// SPDX-License-Identifier: GPL-2.0-or-later
// Picture files to PNG and back, in the CGA colours the screen shows.
#include "tools/korvtool/picture_convert.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "hosts/common/png_file.h"
#include "pc/rgb.h"
#include "pc/video.h"
#include "screen/display.h"
#include "screen/picture_codec.h"

namespace korvtool {
namespace {

constexpr int screen_width = 320, screen_height = 200;

// Low byte first: 0x40 0x01 gives 0x0140 = 320. The bytes are widened to int before the shift, so
// the result is 0 to 65535 and never negative.
int read_le16(const uint8_t* p) { return p[0] | (p[1] << 8); }

// CGA graphics memory is interleaved: even rows start at offset 0 and odd rows at 8192, each 80
// bytes long. Row 3 is the second odd row, so it begins at 8192 + 80 = 8272.
int frame_row_offset(int y) { return (y & 1) * 8192 + 80 * (y >> 1); }

std::string hex_colour(uint32_t rgb) {
    // Room for "#", six digits and the terminating zero; the mask below keeps the number to six
    // digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

std::string describe(PictureColours colours) {
    return "background " + std::to_string(colours.background) + " palette " + std::to_string(colours.palette);
}

}  // namespace

bool parse_colours(const std::string& text, PictureColours* colours, std::string* error) {
    int background = 0, palette = 0;
    char extra = 0;
    // Exactly two conversions are wanted: "16,0" gives two, "16" gives one and "16,0x" gives three
    // through the %c. *colours is changed only after every test has passed.
    if (std::sscanf(text.c_str(), "%d,%d%c", &background, &palette, &extra) != 2 || background < 0 || background > 31 ||
        palette < 0 || palette > 1) {
        *error = "colours must be BG,PAL with BG 0-31 and PAL 0 or 1, not '" + text + "'";
        return false;
    }
    colours->background = background;
    colours->palette = palette;
    return true;
}

// Gets the four RGB values by drawing one pixel of each colour with the renderer that
// write_image_png also uses. The exact matching in read_image_png therefore accepts the PNGs
// written here with the same colours.
std::array<uint32_t, 4> colour_values(PictureColours colours) {
    pc::VideoState state;
    state.mode = 4;
    state.background = static_cast<uint8_t>(colours.background);
    state.palette = static_cast<uint8_t>(colours.palette);
    state.frame[0] = 0x1B;  // the first four pixels in colours 0, 1, 2, 3
    pc::RgbImage rgb = pc::render_rgb(state);
    return {rgb.pixels[0], rgb.pixels[1], rgb.pixels[2], rgb.pixels[3]};
}

bool looks_plain(const std::vector<uint8_t>& file) {
    if (file.size() < static_cast<size_t>(image_header_size)) return false;
    int width = read_le16(file.data()), height = read_le16(file.data() + 2);
    // Four pixels share a byte, so a 320x200 image must be exactly 80 * 200 = 16000 bytes plus the
    // header. Even the largest 16-bit sizes give a product of about 1.07 billion, which fits a
    // 32-bit int.
    return width % 4 == 0 && static_cast<size_t>(width / 4 * height + image_header_size) == file.size();
}

bool image_from_file(const std::vector<uint8_t>& file, PictureFormat format, std::vector<uint8_t>* image,
                     std::string* error) {
    if (format == PictureFormat::detect) format = looks_plain(file) ? PictureFormat::plain : PictureFormat::packed;
    if (format == PictureFormat::plain) {
        // Only the header is required here; whether the rows are complete is checked in
        // write_image_png.
        if (file.size() < static_cast<size_t>(image_header_size)) {
            *error = "too short for an image (" + std::to_string(file.size()) + " bytes)";
            return false;
        }
        *image = file;
        return true;
    }
    // The game reads at most a full screen's bytes of a packed file.
    int32_t size = static_cast<int32_t>(std::min<size_t>(file.size(), packed_file_limit));
    // The buffer keeps its full-screen length even when the picture is smaller, so image->size()
    // says nothing about the picture's size after unpacking; the header does.
    image->assign(full_screen_image_size, 0);
    if (unpack_picture_sized(file.data(), size, image->data(), full_screen_image_size) != 1) {
        *error = "damaged packed picture: it ends before its length or expands past " +
                 std::to_string(full_screen_image_size) + " bytes";
        return false;
    }
    return true;
}

bool write_image_png(const std::vector<uint8_t>& image, PictureColours colours, const std::string& path,
                     std::string* error) {
    if (image.size() < static_cast<size_t>(image_header_size)) {
        *error = "no image header";
        return false;
    }
    int row_bytes = read_le16(image.data()) / 4, height = read_le16(image.data() + 2);
    int width = row_bytes * 4;
    // Has to precede the copy into the frame: a wider row would run into another row's bytes, and
    // a greater height would go past the 200 rows that frame_row_offset is meant for.
    if (width == 0 || height == 0 || width > screen_width || height > screen_height) {
        *error = "an image of " + std::to_string(width) + "x" + std::to_string(height) +
                 " pixels does not fit on the 320x200 screen";
        return false;
    }
    // Extra bytes after the rows are accepted, as an unpacked small picture always comes in a
    // full-screen buffer.
    if (image.size() < static_cast<size_t>(image_header_size + row_bytes * height)) {
        *error = "the image's rows end early";
        return false;
    }
    pc::VideoState state;
    state.mode = 4;
    state.background = static_cast<uint8_t>(colours.background);
    state.palette = static_cast<uint8_t>(colours.palette);
    // Places the image in the top left corner of the screen, turning its consecutive rows into the
    // interleaved ones.
    for (int y = 0; y < height; ++y)
        std::copy_n(image.data() + image_header_size + y * row_bytes, row_bytes, state.frame + frame_row_offset(y));
    pc::RgbImage screen = pc::render_rgb(state);
    pc::RgbImage cut;
    cut.width = width;
    cut.height = height;
    // The rendered screen is always 320 pixels wide, so each row is cut separately. For an image
    // 160 wide, row 2 is pixels 640 to 799.
    for (int y = 0; y < height; ++y)
        cut.pixels.insert(cut.pixels.end(), screen.pixels.begin() + y * screen_width,
                          screen.pixels.begin() + y * screen_width + width);
    if (!host::write_png(cut, path.c_str())) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool read_image_png(const std::string& path, PictureColours colours, std::vector<uint8_t>* image, std::string* error) {
    // libpng needs the structure zeroed and its version set before the first call.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        *error = "cannot read " + path + " as PNG: " + png.message;
        return false;
    }
    // The size is checked before the pixels are read: a damaged header may
    // claim an image of gigabytes.
    if (png.width % 4 != 0 || png.width > screen_width || png.height > screen_height) {
        *error = path + " is " + std::to_string(png.width) + "x" + std::to_string(png.height) +
                 " pixels; a picture is at most 320x200 and its width a multiple of 4";
        // Leaving between the begin and finish calls means libpng's reading state must be released
        // here; a completed read releases it by itself.
        png_image_free(&png);
        return false;
    }
    int width = static_cast<int>(png.width), height = static_cast<int>(png.height);
    // Must be set before PNG_IMAGE_SIZE, which computes the buffer size from it. Alpha is kept so
    // that transparent pixels can be refused below.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        *error = "cannot read " + path + " as PNG: " + png.message;
        png_image_free(&png);
        return false;
    }
    std::array<uint32_t, 4> values = colour_values(colours);
    int row_bytes = width / 4;
    // The zero fill matters because the pixels are ORed in two bits at a time. The header gets
    // width and height in pixels, low byte first, as read_le16 expects.
    image->assign(image_header_size + row_bytes * height, 0);
    (*image)[0] = static_cast<uint8_t>(width);
    (*image)[1] = static_cast<uint8_t>(width >> 8);
    (*image)[2] = static_cast<uint8_t>(height);
    (*image)[3] = static_cast<uint8_t>(height >> 8);
    for (int y = 0; y < height; ++y) {
        // The leftmost pixel of a byte takes its top two bits. Colour 2 at x = 5 goes into byte 1
        // of the row, shifted left by 6 - 2 * 1 = 4, which adds 0x20.
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = rgba.data() + 4 * (static_cast<size_t>(y) * width + x);
            uint32_t rgb = static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
            // The index in values is the colour number, and 4 means not found. If two of the four
            // colours have the same RGB value, the lower number is used.
            int colour = static_cast<int>(std::find(values.begin(), values.end(), rgb) - values.begin());
            // Matching is exact, with no nearest colour, and alpha must be fully 255. The first
            // bad pixel in reading order ends the conversion, leaving *image partly filled.
            if (p[3] != 255 || colour == 4) {
                *error = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                         (p[3] != 255 ? std::string("transparent") : hex_colour(rgb)) +
                         ", not one of the four colours of " + describe(colours) + " (" + hex_colour(values[0]) + " " +
                         hex_colour(values[1]) + " " + hex_colour(values[2]) + " " + hex_colour(values[3]) + ")";
                return false;
            }
            (*image)[image_header_size + y * row_bytes + x / 4] |= static_cast<uint8_t>(colour << (6 - 2 * (x & 3)));
        }
    }
    return true;
}

bool pack_image(const std::vector<uint8_t>& image, std::vector<uint8_t>* packed, std::string* error) {
    packed->assign(packed_file_limit, 0);
    // Starting at -1 lets an image larger than a full screen, which is never handed to
    // pack_picture, take the same failure path as one that does not fit the limit.
    int32_t size = -1;
    if (image.size() <= static_cast<size_t>(full_screen_image_size))
        size = pack_picture(image.data(), static_cast<int32_t>(image.size()), packed->data(), packed_file_limit);
    if (size < 0) {
        *error = "the picture is too detailed to pack into " + std::to_string(packed_file_limit) +
                 " bytes; save it plain (--plain) or use larger flat areas";
        return false;
    }
    // Cuts the buffer, allocated at the limit, down to the bytes actually packed, since the whole
    // vector is written to the file.
    packed->resize(static_cast<size_t>(size));
    return true;
}

bool read_whole_file(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot open " + path;
        return false;
    }
    // Stream buffer iterators copy the raw bytes without skipping whitespace. An empty file
    // succeeds with no bytes, and the format checks deal with it later.
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test covers every step: a failed open or write leaves the stream in a failed state, and
    // flushing brings out errors in data still buffered. An existing file is replaced.
    if (!out.flush()) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool picture_file_to_png(const std::string& in, const std::string& out, PictureFormat format, PictureColours colours,
                         std::string* error) {
    std::vector<uint8_t> file, image;
    // The steps run left to right and stop at the first failure, whose message is left in *error.
    // The PNG is not touched unless the input was read and converted.
    return read_whole_file(in, &file, error) && image_from_file(file, format, &image, error) &&
           write_image_png(image, colours, out, error);
}

bool png_to_picture_file(const std::string& in, const std::string& out, bool plain, PictureColours colours,
                         std::string* error) {
    std::vector<uint8_t> image, packed;
    // The output is opened only after reading, and packing if asked for, has succeeded, so a bad
    // PNG leaves an existing picture file as it was.
    if (!read_image_png(in, colours, &image, error)) return false;
    if (plain) return write_whole_file(out, image, error);
    return pack_image(image, &packed, error) && write_whole_file(out, packed, error);
}

}  // namespace korvtool
