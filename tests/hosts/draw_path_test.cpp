// SPDX-License-Identifier: GPL-2.0-or-later
#include "hosts/sdl/draw_path.h"

#include <gtest/gtest.h>

namespace sdl_host {
namespace {

TEST(DrawPath, RendererOnlyWhereAGpuCanDraw) {
    struct Case {
        const char* what;
        DisplayFacts facts;
        DrawPath path;
    };
    const Case cases[] = {
        {"X with DRI", {true, true, nullptr, nullptr}, DrawPath::try_renderer},
        {"X without direct rendering (Xvfb, VNC)", {true, false, nullptr, nullptr}, DrawPath::window_surface},
        {"Wayland", {false, false, nullptr, nullptr}, DrawPath::try_renderer},
        {"software OpenGL forced", {true, true, nullptr, "1"}, DrawPath::window_surface},
        {"software OpenGL off", {true, true, nullptr, "0"}, DrawPath::try_renderer},
        {"a renderer asked for by name", {true, false, "opengl", nullptr}, DrawPath::try_renderer},
        {"the software renderer asked for", {true, true, "software", nullptr}, DrawPath::window_surface},
        {"an empty setting is none", {true, false, "", ""}, DrawPath::window_surface},
    };
    for (const Case& c : cases) EXPECT_EQ(choose_draw_path(c.facts), c.path) << c.what;
}

}  // namespace
}  // namespace sdl_host
