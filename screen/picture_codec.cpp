// SPDX-License-Identifier: GPL-2.0-or-later
// Packing and unpacking of packed pictures.
#include "screen/picture_codec.h"

#include "screen/display.h"
#include "screen/pictures.h"

namespace {

uint16_t read_le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The length of the run of equal bytes starting at image[at], at most longest_run.
int32_t run_length(const uint8_t* image, int32_t at, int32_t size) {
    int32_t n = 1;
    while (at + n < size && n < longest_run && image[at + n] == image[at]) ++n;
    return n;
}

}  // namespace

int16_t unpack_picture_sized(const uint8_t* packed, int32_t packed_size, uint8_t* image, int32_t image_size) {
    if (packed_size < packed_header_size || image_size < image_header_size) return -1;
    int32_t length = read_le16(packed + 2);
    for (int i = 0; i < image_header_size; ++i) image[i] = packed[4 + i];
    int32_t in = packed_header_size;
    int32_t out = image_header_size;
    while (out < length) {
        if (in >= packed_size) return -1;  // the data ends before its length
        uint8_t control = packed[in++];
        if (control >= 0x80) {
            int32_t count = (control - 0x80) + shortest_run;
            if (in >= packed_size || out + count > image_size) return -1;
            uint8_t value = packed[in++];
            for (int32_t i = 0; i < count; ++i) image[out++] = value;
        } else {
            int32_t count = control + 1;
            if (in + count > packed_size || out + count > image_size) return -1;
            for (int32_t i = 0; i < count; ++i) image[out++] = packed[in++];
        }
    }
    return 1;
}

int32_t pack_picture(const uint8_t* image, int32_t image_size, uint8_t* packed, int32_t capacity) {
    if (image_size < image_header_size || image_size > 0xFFFF || capacity < packed_header_size) return -1;
    packed[0] = 0;
    packed[1] = 0;
    packed[2] = static_cast<uint8_t>(image_size & 0xFF);
    packed[3] = static_cast<uint8_t>(image_size >> 8);
    for (int i = 0; i < image_header_size; ++i) packed[4 + i] = image[i];
    int32_t out = packed_header_size;
    int32_t at = image_header_size;
    while (at < image_size) {
        int32_t run = run_length(image, at, image_size);
        if (run >= shortest_run) {
            if (out + 2 > capacity) return -1;
            packed[out++] = static_cast<uint8_t>(0x80 + run - shortest_run);
            packed[out++] = image[at];
            at += run;
            continue;
        }
        // A literal goes on until a run worth packing starts or it is full.
        int32_t start = at;
        while (at < image_size && at - start < longest_literal && run_length(image, at, image_size) < shortest_run)
            ++at;
        int32_t count = at - start;
        if (out + 1 + count > capacity) return -1;
        packed[out++] = static_cast<uint8_t>(count - 1);
        for (int32_t i = 0; i < count; ++i) packed[out++] = image[start + i];
    }
    return out;
}
