// SPDX-License-Identifier: GPL-2.0-or-later
// The blank map's numbers and outline.
#include "map/blank_map.h"

#include <cstring>

#include "screen/display.h"
#include "screen/picture_codec.h"

namespace {

constexpr int row_bytes = blank_map_width / 4;

// The unpacked picture, header and rows.
uint8_t image[full_screen_image_size];

int colour_at(int x, int y) {
    uint8_t byte = image[image_header_size + y * row_bytes + x / 4];
    return (byte >> (6 - 2 * (x % 4))) & 3;
}

bool land(int x, int y) {
    return x >= 0 && y >= 0 && x < blank_map_width && y < blank_map_height && colour_at(x, y) != 0;
}

}  // namespace

int blank_map_labels(BlankMapLabel labels[state_count]) {
    int n = 0;
    for (int s = 0; s < state_count; ++s) {
        Point p = on_west_map[s] == main_map ? label_points[s] : other_map_points[s];
        if (p.x <= 0) continue;
        labels[n].number = static_cast<int16_t>(n + 1);
        labels[n].state = static_cast<int16_t>(s);
        labels[n].at = p;
        ++n;
    }
    return n;
}

int16_t blank_map_outline(const uint8_t* picture, int32_t size, uint8_t outline[blank_map_width * blank_map_height]) {
    // A plain full-screen image is its own bytes; anything else is read as
    // a packed picture, at most a full screen's bytes of it, as the game does.
    bool plain = size == full_screen_image_size && picture[0] == (blank_map_width & 0xFF) &&
                 picture[1] == (blank_map_width >> 8) && picture[2] == blank_map_height && picture[3] == 0;
    if (plain) {
        std::memcpy(image, picture, full_screen_image_size);
    } else {
        std::memset(image, 0, sizeof image);
        if (size < packed_header_size) return -1;
        if (unpack_picture_sized(picture, size < packed_file_limit ? size : packed_file_limit, image,
                                 full_screen_image_size) != 1)
            return -1;
    }
    if ((image[0] | image[1] << 8) != blank_map_width || (image[2] | image[3] << 8) != blank_map_height) return -1;
    for (int y = 0; y < blank_map_height; ++y) {
        for (int x = 0; x < blank_map_width; ++x) {
            bool ink = !land(x, y) && (land(x - 1, y) || land(x + 1, y) || land(x, y - 1) || land(x, y + 1));
            outline[y * blank_map_width + x] = ink ? 1 : 0;
        }
    }
    return 1;
}
