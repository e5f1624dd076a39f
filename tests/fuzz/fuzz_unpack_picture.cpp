// SPDX-License-Identifier: GPL-2.0-or-later
// Packed pictures from untrusted bytes: the unpacker must stay inside both
// buffers whatever the data says, and the packer's output must unpack to
// exactly what was packed.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "screen/display.h"
#include "screen/picture_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Exactly sized copies, so that the address sanitizer sees any step
    // past either end.
    std::vector<uint8_t> packed(data, data + size);
    int32_t packed_size = static_cast<int32_t>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size);

    std::vector<uint8_t> full(full_screen_image_size);
    unpack_picture_sized(packed.data(), packed_size, full.data(), full_screen_image_size);

    // A small buffer, as for the arrow or the compass.
    int32_t small_size = static_cast<int32_t>(size % 900) + image_header_size;
    std::vector<uint8_t> small(static_cast<size_t>(small_size));
    unpack_picture_sized(packed.data(), packed_size, small.data(), small_size);

    // The same bytes as an image to pack.
    if (size >= static_cast<size_t>(image_header_size) && size <= static_cast<size_t>(full_screen_image_size)) {
        std::vector<uint8_t> out(packed_file_limit);
        int32_t out_size = pack_picture(data, static_cast<int32_t>(size), out.data(), packed_file_limit);
        if (out_size > 0) {
            out.resize(static_cast<size_t>(out_size));
            std::vector<uint8_t> back(size);
            if (unpack_picture_sized(out.data(), out_size, back.data(), static_cast<int32_t>(size)) != 1) std::abort();
            if (std::memcmp(back.data(), data, size) != 0) std::abort();
        }
    }
    return 0;
}
