// SPDX-License-Identifier: GPL-2.0-or-later
// Picture files: the file loader with its disk prompt, packed pictures,
// full-screen pictures and the logo.
#pragma once
#include <cstdint>

// disk_kind values
constexpr int16_t disk_none = 0, disk_master = 1, disk_picture = 2, disk_question = 3;

int16_t load_file(uint8_t* buffer, int16_t size, const char* name, int16_t disk_kind);
// load_file for a small plain image (the arrow, the car mark, the compass):
// also -1 when the image's rows would reach past the bytes the file holds,
// and then the buffer keeps what it held.
int16_t load_image(uint8_t* buffer, int16_t size, const char* name, int16_t disk_kind);
int16_t show_picture(const char* name, int16_t background, int16_t palette, int16_t packed, int16_t disk_kind);
void show_logo();
