// The desktop window and the crisp 4:3 presentation of the screen.
#include "hosts/sdl/screen_window.h"

#include <algorithm>
#include <string>

#include "hosts/sdl/screen_fit.h"

#ifdef KORV_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace sdl_host {

ScreenWindow::~ScreenWindow() { close(); }

bool ScreenWindow::open(const std::string& title, int scale, bool fullscreen, std::string* error,
                        std::string* note) {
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
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * n, 240 * n,
                               flags);
    if (!window_) {
        *error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        *error = SDL_GetError();
        close();
        return false;
    }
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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.pixels.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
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
        source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, source_w,
                                    source_h);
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

void ScreenWindow::show(const pc::RgbImage& image) {
    if (!renderer_ || image.width <= 0 || image.height <= 0) return;
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    Area area = fit_four_by_three(out_w, out_h);
    Prescale k = prescale_for(image.width, image.height, area.w, area.h, max_texture_);
    if (!ensure_textures(image.width, image.height, image.width * k.x, image.height * k.y)) return;

    // The rows that differ from what the textures hold.
    int first = 0, last = image.height - 1;
    if (shown_.size() == image.pixels.size()) {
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
        shown_ = image.pixels;
    }

    // Black bars beside or above and below the screen; only they are filled,
    // as the screen covers the rest (clearing it all costs a software renderer dearly).
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_Rect bars[4] = {{0, 0, area.x, out_h}, {area.x + area.w, 0, out_w - area.x - area.w, out_h},
                        {area.x, 0, area.w, area.y}, {area.x, area.y + area.h, area.w, out_h - area.y - area.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    SDL_Rect dest{area.x, area.y, area.w, area.h};
    SDL_RenderCopy(renderer_, targets_ && scaled_ ? scaled_ : source_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
}

void ScreenWindow::toggle_fullscreen() { set_fullscreen(!fullscreen_); }

}  // namespace sdl_host
