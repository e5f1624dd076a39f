// SPDX-License-Identifier: GPL-2.0-or-later
#include "hosts/sdl/draw_path.h"

#include <cstring>

namespace sdl_host {

DrawPath choose_draw_path(const DisplayFacts& facts) {
    // A renderer the user asked for by name is tried; "software" is the surface.
    if (facts.render_driver && *facts.render_driver)
        return std::strcmp(facts.render_driver, "software") == 0 ? DrawPath::window_surface : DrawPath::try_renderer;
    if (facts.gl_software && *facts.gl_software && std::strcmp(facts.gl_software, "0") != 0)
        return DrawPath::window_surface;
    // An X server that offers no direct rendering has only indirect or
    // software OpenGL. Other video drivers (Wayland, Windows) are tried, and
    // the renderer's own report decides.
    if (facts.x11 && !facts.direct_rendering) return DrawPath::window_surface;
    return DrawPath::try_renderer;
}

}  // namespace sdl_host
