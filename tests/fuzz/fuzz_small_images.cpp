// SPDX-License-Identifier: GPL-2.0-or-later
// The small images from untrusted bytes, loaded into the programs' own
// buffers and drawn where the programs draw them: the menu arrow, the car
// mark at every state, the compass on both maps. The first byte picks the
// image. An image whose rows would reach past what was loaded is not drawn.
#include <cstdint>

#include "fuzz_support.h"
#include "game/main_menu.h"
#include "map/car_mark.h"
#include "map/map_drawing.h"
#include "screen/display.h"
#include "screen/pictures.h"
#include "states/geography_tables.h"
#include "states/settings.h"

namespace {
fuzz_support::fs::path root;
int which = 0;

void draw() {
    set_graphics_mode(0);
    const int16_t edges[][2] = {{-8, -3}, {316, 197}, {-400, 10}, {10, -300}, {319, 199}};
    if (which == 0) {
        if (load_image(menu_arrow, arrow_size, "arrow", disk_none) != 1) return;
        for (int16_t y = 37; y < 112; y += 11) put_image(arrow_x, y, menu_arrow, 3);
        for (const auto& e : edges) put_image(e[0], e[1], menu_arrow, 1);
    } else if (which == 1) {
        if (load_image(car_mark, car_mark_size, "auto", disk_none) != 1) return;
        for (const Point& p : label_points) {
            uint8_t under[car_background_size];
            save_under_car(p, under);
            draw_car(p);
            flash_car(p);
            restore_under_car(p, under);
        }
        for (const auto& e : edges) put_image(e[0], e[1], car_mark, 3);
    } else {
        if (load_image(compass_image, compass_image_size, "nsew.pic", disk_none) != 1) return;
        for (int s = 0; s < state_count; ++s) {
            draw_compass(s, 0);
            draw_compass(s, 1);
        }
        for (const auto& e : edges) put_image(e[0], e[1], compass_image, 1);
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::keep_paths(argc, argv);
    root = fuzz_support::make_scratch("images");
    fuzz_support::fs::current_path(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    which = data[0] % 3;
    const char* names[3] = {"arrow", "auto", "nsew.pic"};
    fuzz_support::write_file(root / names[which], data + 1, size - 1);
    fuzz_support::run_headless(draw, "");
    return 0;
}
