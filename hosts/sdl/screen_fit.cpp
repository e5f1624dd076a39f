// SPDX-License-Identifier: GPL-2.0-or-later
// Placement and scaling of the screen in the window.
#include "hosts/sdl/screen_fit.h"

#include <algorithm>

namespace sdl_host {

Area fit_four_by_three(int width, int height) {
    Area a;
    if (width <= 0 || height <= 0) return a;
    // Whichever side limits: width from the height, or height from the width.
    if (static_cast<long long>(width) * 3 > static_cast<long long>(height) * 4) {
        a.h = height;
        a.w = std::max(1, height * 4 / 3);
    } else {
        a.w = width;
        a.h = std::max(1, width * 3 / 4);
    }
    a.x = (width - a.w) / 2;
    a.y = (height - a.h) / 2;
    return a;
}

namespace {
int factor(int source, int target, int max_texture) {
    if (source <= 0) return 1;
    int f = (std::max(target, 1) + source - 1) / source;
    int limit = std::max(1, max_texture / source);
    return std::clamp(f, 1, limit);
}
}  // namespace

Prescale prescale_for(int source_w, int source_h, int target_w, int target_h, int max_texture) {
    return Prescale{factor(source_w, target_w, max_texture), factor(source_h, target_h, max_texture)};
}

int window_scale(int requested, int usable_w, int usable_h) {
    if (requested > 0) return requested;
    // Leave room for the window's frame and the desktop's panels.
    int by_width = usable_w * 9 / 10 / 320;
    int by_height = usable_h * 9 / 10 / 240;
    return std::max(1, std::min(by_width, by_height));
}

}  // namespace sdl_host
