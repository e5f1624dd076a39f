// SPDX-License-Identifier: GPL-2.0-or-later
// The window that shows the CGA screen: the RGB picture of the virtual PC's
// screen, enlarged by whole pixels into a texture (nearest neighbour), then
// drawn smoothly into the largest 4:3 area of the window's real drawable
// (high-DPI aware), with vsync.
//
// When the only renderer is a software one (OpenGL that is not accelerated,
// as under a virtual display), a present would compose the whole window on
// the processor for every blink of the cursor: the window is then drawn
// through its surface instead, the same picture computed by SurfaceScaler,
// and only the part that changed is computed and sent.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/sdl/draw_path.h"
#include "hosts/sdl/surface_scaler.h"
#include "pc/rgb.h"

namespace sdl_host {

class ScreenWindow {
public:
    ~ScreenWindow();
    // A scale too large for the screen is reduced, with a note saying so.
    bool open(const std::string& title, int scale, bool fullscreen, std::string* error, std::string* note);
    void set_icon(const pc::RgbImage& icon);  // pixels 0xAARRGGBB
    void close();
    // whole_window: the window was exposed or resized, draw all of it.
    // changed: where the image differs from the one shown before, when the
    // caller knows (else the two are compared).
    void show(const pc::RgbImage& image, bool whole_window = false, const Rect* changed = nullptr);
    // Drawn through the window surface rather than a renderer.
    bool through_surface() const { return surface_mode_; }
    void toggle_fullscreen();
    // The renderer lost its textures' contents (SDL_RENDER_TARGETS_RESET):
    // the next show() draws everything again.
    void invalidate() { shown_.clear(); }
    // Milliseconds between two presents the display can show (one refresh).
    int refresh_ms() const { return refresh_ms_; }

private:
    // Fullscreen as the window manager gives it, or, with none, a borderless
    // window over the whole display.
    void set_fullscreen(bool on);
    bool covers_display(const SDL_Rect& display);
    bool real_size(int* w, int* h);
    bool ensure_textures(int source_w, int source_h, int scaled_w, int scaled_h);
    bool renderer_is_software() const;
    DisplayFacts display_facts() const;
    void show_through_surface(const pc::RgbImage& image, bool whole_window, const Rect* changed);
    // Takes the image as shown; with `changed`, copies only that part.
    void keep_shown(const pc::RgbImage& image, const Rect* changed);
    void convert_to_surface(SDL_Surface* surface, const Area& area, const Rect& part);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* source_ = nullptr;  // the screen at its own size
    SDL_Texture* scaled_ = nullptr;  // the screen enlarged by whole pixels
    int source_w_ = 0, source_h_ = 0, scaled_w_ = 0, scaled_h_ = 0;
    int max_texture_ = 4096;
    bool targets_ = false;  // the renderer can draw into textures
    int refresh_ms_ = 16;
    bool fullscreen_ = false;
    bool covering_ = false;          // fullscreen made by covering the display
    SDL_Rect windowed_{0, 0, 0, 0};  // where the window was before fullscreen
    // The picture the textures hold, so that only rows that changed are
    // uploaded and enlarged again (a blinking cursor changes eight rows).
    std::vector<uint32_t> shown_;

    bool surface_mode_ = false;
    SurfaceScaler scaler_;
    int surface_w_ = 0, surface_h_ = 0, shown_w_ = 0, shown_h_ = 0;
    std::vector<uint32_t> area_pixels_;  // the area's picture for a surface of another format, converted on the way out
};

}  // namespace sdl_host
