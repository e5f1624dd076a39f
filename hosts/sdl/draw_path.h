// SPDX-License-Identifier: GPL-2.0-or-later
// Whether the window is worth an accelerated renderer, decided before one is
// made. Making an OpenGL renderer only to find it runs on the processor
// (Mesa's llvmpipe under a virtual display, a remote desktop, a machine
// without a GPU driver) costs the start a tenth of a second and leaves tens
// of megabytes and threads behind; where the facts say there is no GPU to
// draw with, the window is drawn through its surface from the start.
#pragma once

namespace sdl_host {

struct DisplayFacts {
    bool x11 = false;                     // SDL's video driver is x11
    bool direct_rendering = false;        // on X: the server offers DRI3, DRI2 or NVIDIA's GLX
    const char* render_driver = nullptr;  // SDL_RENDER_DRIVER, as the user set it (or null)
    const char* gl_software = nullptr;    // LIBGL_ALWAYS_SOFTWARE (or null)
};

enum class DrawPath { try_renderer, window_surface };

DrawPath choose_draw_path(const DisplayFacts& facts);

}  // namespace sdl_host
