// SPDX-License-Identifier: GPL-2.0-or-later
// The packed picture format: a run-length packing of an image.
//
//   offset 0, 2 bytes   not read by the programs (the packer writes 0)
//   offset 2, 16-bit    unpacked length, counting the 6-byte image header
//   offset 4, 6 bytes   the image header, stored as is
//   offset 10 ...       items: control byte c >= 0x80 repeats the next byte
//                       (c - 0x80) + 3 times; c < 0x80 copies the next c + 1 bytes
//
// The game only unpacks; the packer is here so that the tools write exactly
// the format the loader reads.
#pragma once
#include <cstdint>

constexpr int packed_header_size = 10;
constexpr int shortest_run = 3, longest_run = 130;
constexpr int longest_literal = 128;
// Packed files and their unpacked length are both at most a full-screen picture.
constexpr int packed_file_limit = 16006;

// Expands packed data of packed_size bytes into an image buffer of image_size
// bytes. The length is tested only between items, so the last item is always
// expanded whole. Returns 1, or -1 for damaged data: an item that would go
// past the image buffer, or data that ends before the unpacked length is
// reached. Nothing is read or written outside the two buffers.
int16_t unpack_picture_sized(const uint8_t* packed, int32_t packed_size, uint8_t* image, int32_t image_size);

// Packs an image of image_size bytes (header included) into packed, which
// holds capacity bytes. Returns the packed size, or -1 when it does not fit.
int32_t pack_picture(const uint8_t* image, int32_t image_size, uint8_t* packed, int32_t capacity);
