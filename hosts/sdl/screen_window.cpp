// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop window and the crisp 4:3 presentation of the screen.
#include "hosts/sdl/screen_window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hosts/sdl/draw_path.h"
#include "hosts/sdl/screen_fit.h"

#ifdef KORV_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace sdl_host {

ScreenWindow::~ScreenWindow() { close(); }

bool ScreenWindow::open(const std::string& title, int scale, bool fullscreen, std::string* error, std::string* note) {
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    int n = window_scale(scale, usable.w, usable.h);
    int largest = window_scale(0, usable.w, usable.h);
    if (scale > largest) {
        n = largest;
        *note = "--scale " + std::to_string(scale) + " is larger than the screen (" + std::to_string(usable.w) + "x" +
                std::to_string(usable.h) + "); using --scale " + std::to_string(n);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Hidden until it is known how it will be drawn. A renderer that wants
    // OpenGL makes it an OpenGL window itself.
    auto make_window = [&] {
        return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * n, 240 * n,
                                flags | SDL_WINDOW_HIDDEN);
    };
    window_ = make_window();
    if (!window_) {
        *error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    if (choose_draw_path(display_facts()) == DrawPath::try_renderer) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_ || renderer_is_software()) {
            // None, or OpenGL on the processor after all. The renderer, its
            // context and the OpenGL library go with a window made again without it.
            if (renderer_) SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            SDL_DestroyWindow(window_);
            window_ = make_window();
            if (!window_) {
                *error = SDL_GetError();
                return false;
            }
            SDL_SetWindowMinimumSize(window_, 320, 240);
        }
    }
    if (!renderer_) {
        // No accelerated renderer: the window drawn through its surface,
        // which is the window system's own buffer rather than a texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_GetWindowSurface(window_)) {
            surface_mode_ = true;
            SDL_ShowWindow(window_);
            SDL_DisplayMode mode{};
            if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
                refresh_ms_ = std::max(1, 1000 / mode.refresh_rate);
            if (fullscreen) set_fullscreen(true);
            return true;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        *error = SDL_GetError();
        close();
        return false;
    }
    SDL_ShowWindow(window_);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0) max_texture_ = std::min(info.max_texture_width, info.max_texture_height);
        targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        refresh_ms_ = std::max(1, 1000 / mode.refresh_rate);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    if (fullscreen) set_fullscreen(true);
    return true;
}

// What decides whether an accelerated renderer is worth making: on X, the
// extensions through which a client draws with the GPU itself.
DisplayFacts ScreenWindow::display_facts() const {
    DisplayFacts facts;
    facts.render_driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    facts.gl_software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    const char* driver = SDL_GetCurrentVideoDriver();
    facts.x11 = driver && std::strcmp(driver, "x11") == 0;
#ifdef KORV_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (facts.x11 && SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
        int opcode = 0, event = 0, error = 0;
        for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
            if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error))
                facts.direct_rendering = true;
    }
#else
    facts.x11 = false;  // nothing to ask the server with: the renderer's report decides
#endif
    return facts;
}

// The window's size as the display server has it. SDL takes a fullscreen
// window to have the display's size at once, but on X it only gets that size
// when a window manager gives it; with none it keeps its old size, and only
// a corner of the picture drawn for the whole display shows.
bool ScreenWindow::real_size(int* w, int* h) {
#ifdef KORV_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
        *w = attributes.width;
        *h = attributes.height;
        return true;
    }
#endif
    SDL_GetWindowSize(window_, w, h);
    return true;
}

bool ScreenWindow::covers_display(const SDL_Rect& display) {
    // A window manager answers a request for fullscreen with a new size, soon.
    for (int waited = 0; waited <= 300; waited += 10) {
        SDL_PumpEvents();
        int w = 0, h = 0;
        if (real_size(&w, &h) && w >= display.w && h >= display.h) return true;
        SDL_Delay(10);
    }
    return false;
}

void ScreenWindow::set_fullscreen(bool on) {
    if (!window_) return;
    SDL_Rect display{0, 0, 0, 0};
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display);
    if (on) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (display.w > 0 && !covers_display(display)) {
            // No window manager (a bare X server): the window covers the
            // display itself, borderless, so that the whole picture shows.
            SDL_SetWindowFullscreen(window_, 0);
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
            covering_ = true;
        }
        fullscreen_ = true;
    } else {
        if (covering_) {
            SDL_SetWindowBordered(window_, SDL_TRUE);
            covering_ = false;
        } else {
            SDL_SetWindowFullscreen(window_, 0);
        }
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        fullscreen_ = false;
    }
}

void ScreenWindow::set_icon(const pc::RgbImage& icon) {
    if (!window_ || icon.width <= 0 || icon.height <= 0) return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.pixels.data()), icon.width, icon.height, 32,
                                           icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void ScreenWindow::close() {
    if (scaled_) SDL_DestroyTexture(scaled_);
    if (source_) SDL_DestroyTexture(source_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    scaled_ = source_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

bool ScreenWindow::ensure_textures(int source_w, int source_h, int scaled_w, int scaled_h) {
    if (!source_ || source_w != source_w_ || source_h != source_h_) {
        if (source_) SDL_DestroyTexture(source_);
        shown_.clear();
        source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, source_w, source_h);
        if (!source_) return false;
        SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
        source_w_ = source_w;
        source_h_ = source_h;
    }
    if (!targets_) return true;
    if (!scaled_ || scaled_w != scaled_w_ || scaled_h != scaled_h_) {
        if (scaled_) SDL_DestroyTexture(scaled_);
        shown_.clear();
        scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, scaled_w, scaled_h);
        if (!scaled_) {
            targets_ = false;  // draw the plain texture instead
            return true;
        }
        SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
        scaled_w_ = scaled_w;
        scaled_h_ = scaled_h;
    }
    return true;
}

bool ScreenWindow::renderer_is_software() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return false;
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    // OpenGL on the processor (Mesa's llvmpipe, softpipe, swrast).
    using GetString = const unsigned char* (*)(unsigned int);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get_string) return false;
    const char* name = reinterpret_cast<const char*>(get_string(0x1F01));  // GL_RENDERER
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
        if (std::strstr(name, soft)) return true;
    return false;
}

void ScreenWindow::keep_shown(const pc::RgbImage& image, const Rect* changed) {
    if (!changed || shown_.size() != image.pixels.size()) {
        shown_ = image.pixels;
        return;
    }
    for (int y = changed->y; y < changed->y + changed->h; ++y) {
        size_t at = static_cast<size_t>(y) * image.width + changed->x;
        std::copy(image.pixels.begin() + at, image.pixels.begin() + at + changed->w, shown_.begin() + at);
    }
}

// The area's pixels in part, from area_pixels_ into the surface's format.
void ScreenWindow::convert_to_surface(SDL_Surface* surface, const Area& area, const Rect& part) {
    const SDL_PixelFormat* f = surface->format;
    bool packed32 = f->BytesPerPixel == 4;
    for (int y = part.y; y < part.y + part.h; ++y) {
        const uint32_t* in = area_pixels_.data() + static_cast<size_t>(y) * area.w;
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(area.y + y) * surface->pitch;
        for (int x = part.x; x < part.x + part.w; ++x) {
            uint32_t rgb = in[x];
            uint8_t r = static_cast<uint8_t>(rgb >> 16), g = static_cast<uint8_t>(rgb >> 8),
                    b = static_cast<uint8_t>(rgb);
            if (packed32) {
                reinterpret_cast<uint32_t*>(row)[area.x + x] = (static_cast<uint32_t>(r) >> f->Rloss << f->Rshift) |
                                                               (static_cast<uint32_t>(g) >> f->Gloss << f->Gshift) |
                                                               (static_cast<uint32_t>(b) >> f->Bloss << f->Bshift) |
                                                               f->Amask;
            } else {
                SDL_Rect one{area.x + x, area.y + y, 1, 1};
                SDL_FillRect(surface, &one, SDL_MapRGB(f, r, g, b));
            }
        }
    }
}

void ScreenWindow::show_through_surface(const pc::RgbImage& image, bool whole_window, const Rect* hint) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w <= 0 || surface->h <= 0) return;
    Area area = fit_four_by_three(surface->w, surface->h);
    bool everything = whole_window || surface->w != surface_w_ || surface->h != surface_h_ || image.width != shown_w_ ||
                      image.height != shown_h_ || shown_.size() != image.pixels.size();
    if (everything) {
        surface_w_ = surface->w;
        surface_h_ = surface->h;
        shown_w_ = image.width;
        shown_h_ = image.height;
        scaler_.set_geometry(image.width, image.height, area,
                             prescale_for(image.width, image.height, area.w, area.h, max_texture_));
        area_pixels_.clear();
    }
    Rect changed = everything ? Rect{0, 0, image.width, image.height}
                   : hint     ? *hint
                              : changed_box(shown_, image.pixels, image.width, image.height);
    keep_shown(image, everything ? nullptr : &changed);
    Rect part = scaler_.reach(changed);
    if (part.w <= 0 && !everything) return;

    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const SDL_PixelFormat* f = surface->format;
    if (everything) {
        // Black bars beside or above and below the area; the area is all drawn.
        Uint32 black = SDL_MapRGB(f, 0, 0, 0);
        SDL_Rect bars[4] = {{0, 0, area.x, surface->h},
                            {area.x + area.w, 0, surface->w - area.x - area.w, surface->h},
                            {area.x, 0, area.w, area.y},
                            {area.x, area.y + area.h, area.w, surface->h - area.y - area.h}};
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
    }
    bool packed32 = f->BytesPerPixel == 4;
    if (packed32 && f->Rshift == 16 && f->Gshift == 8 && f->Bshift == 0 && f->Rloss == 0 && f->Gloss == 0 &&
        f->Bloss == 0 && f->Amask == 0 && surface->pitch % 4 == 0) {
        // The surface holds 0x00RRGGBB words itself: the scaler draws straight into it.
        auto* origin = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(area.y) * surface->pitch;
        scaler_.draw(image.pixels.data(), part, reinterpret_cast<uint32_t*>(origin) + area.x, surface->pitch / 4);
    } else {
        area_pixels_.resize(static_cast<size_t>(area.w) * area.h);
        scaler_.draw(image.pixels.data(), part, area_pixels_.data(), area.w);
        convert_to_surface(surface, area, part);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (everything) {
        SDL_UpdateWindowSurface(window_);
    } else {
        SDL_Rect rect{area.x + part.x, area.y + part.y, part.w, part.h};
        SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
    }
}

void ScreenWindow::show(const pc::RgbImage& image, bool whole_window, const Rect* changed) {
    if (image.width <= 0 || image.height <= 0) return;
    // A part given for another picture size, or for a picture the window no longer holds, is no help.
    if (changed && (shown_.size() != image.pixels.size() || changed->x < 0 || changed->y < 0 ||
                    changed->x + changed->w > image.width || changed->y + changed->h > image.height))
        changed = nullptr;
    if (surface_mode_) {
        if (window_) show_through_surface(image, whole_window, changed);
        return;
    }
    if (!renderer_) return;
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    Area area = fit_four_by_three(out_w, out_h);
    Prescale k = prescale_for(image.width, image.height, area.w, area.h, max_texture_);
    if (!ensure_textures(image.width, image.height, image.width * k.x, image.height * k.y)) return;
    if (shown_.size() != image.pixels.size()) changed = nullptr;  // new textures: all of it

    // The rows that differ from what the textures hold.
    int first = 0, last = image.height - 1;
    if (changed) {
        first = changed->y;
        last = changed->y + changed->h - 1;
    } else if (shown_.size() == image.pixels.size()) {
        auto row_same = [&](int y) {
            size_t at = static_cast<size_t>(y) * image.width;
            return std::equal(image.pixels.begin() + at, image.pixels.begin() + at + image.width, shown_.begin() + at);
        };
        while (first <= last && row_same(first)) ++first;
        while (last >= first && row_same(last)) --last;
    }
    if (first <= last) {
        int rows = last - first + 1;
        SDL_Rect band{0, first, image.width, rows};
        // RGB888 is 0x00RRGGBB in a 32-bit word, the layout of the RGB image.
        SDL_UpdateTexture(source_, &band, image.pixels.data() + static_cast<size_t>(first) * image.width,
                          image.width * 4);
        if (targets_ && scaled_) {
            SDL_Rect scaled_band{0, first * k.y, image.width * k.x, rows * k.y};
            SDL_SetRenderTarget(renderer_, scaled_);
            SDL_RenderCopy(renderer_, source_, &band, &scaled_band);
            SDL_SetRenderTarget(renderer_, nullptr);
        }
        keep_shown(image, changed);
    }

    // Black bars beside or above and below the screen; only they are filled,
    // as the screen covers the rest (clearing it all costs a software renderer dearly).
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_Rect bars[4] = {{0, 0, area.x, out_h},
                        {area.x + area.w, 0, out_w - area.x - area.w, out_h},
                        {area.x, 0, area.w, area.y},
                        {area.x, area.y + area.h, area.w, out_h - area.y - area.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    SDL_Rect dest{area.x, area.y, area.w, area.h};
    SDL_RenderCopy(renderer_, targets_ && scaled_ ? scaled_ : source_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
}

void ScreenWindow::toggle_fullscreen() { set_fullscreen(!fullscreen_); }

}  // namespace sdl_host
