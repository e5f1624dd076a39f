// SPDX-License-Identifier: GPL-2.0-or-later
// Whole-pixel enlargement and bilinear fit, as texture sampling does it.
#include "hosts/sdl/surface_scaler.h"

#include <algorithm>
#include <cmath>

namespace sdl_host {

std::vector<SurfaceScaler::Tap> SurfaceScaler::taps(int source, int scaled, int factor, int target) {
    std::vector<Tap> t(static_cast<size_t>(std::max(target, 0)));
    for (int d = 0; d < target; ++d) {
        // The texel coordinate of the pixel's centre, clamped to the edge texels.
        double u = (d + 0.5) * scaled / target - 0.5;
        double base = std::floor(u);
        int t0 = static_cast<int>(base), t1 = t0 + 1;
        int weight = static_cast<int>(std::lround((u - base) * 256));
        t0 = std::clamp(t0, 0, scaled - 1);
        t1 = std::clamp(t1, 0, scaled - 1);
        int s0 = std::min(t0 / factor, source - 1), s1 = std::min(t1 / factor, source - 1);
        if (s0 == s1) weight = 0;
        t[static_cast<size_t>(d)] = Tap{s0, s1, weight};
    }
    return t;
}

void SurfaceScaler::set_geometry(int source_w, int source_h, const Area& area, const Prescale& k) {
    source_w_ = source_w;
    source_h_ = source_h;
    columns_ = taps(source_w, source_w * k.x, k.x, area.w);
    rows_ = taps(source_h, source_h * k.y, k.y, area.h);
}

namespace {
// The first and last of `taps` whose pixels reach into [low, high]. The
// taps' first pixels never go down and each blends its neighbour at most,
// so only taps whose first pixel lies in [low - 1, high] can reach: those
// are found by halving, and the few at either end that do not are passed over.
template <class Taps>
bool span(const Taps& taps, int low, int high, int* first, int* last) {
    auto reaches = [&](const auto& t) {
        return (t.first >= low && t.first <= high) || (t.weight > 0 && t.second >= low && t.second <= high);
    };
    auto begin =
        std::lower_bound(taps.begin(), taps.end(), low - 1, [](const auto& t, int pixel) { return t.first < pixel; });
    auto end = std::upper_bound(begin, taps.end(), high, [](int pixel, const auto& t) { return pixel < t.first; });
    while (begin != end && !reaches(*begin)) ++begin;
    while (end != begin && !reaches(*(end - 1))) --end;
    if (begin == end) return false;
    *first = static_cast<int>(begin - taps.begin());
    *last = static_cast<int>(end - taps.begin()) - 1;
    return true;
}

// Each channel (a * (256 - w) + b * w + 128) >> 8; red and blue side by
// side in one word, as neither sum reaches 16 bits.
uint32_t blend(uint32_t a, uint32_t b, int w) {
    if (w == 0) return a;
    uint32_t wa = static_cast<uint32_t>(256 - w), wb = static_cast<uint32_t>(w);
    uint32_t rb = ((a & 0xFF00FFu) * wa + (b & 0xFF00FFu) * wb + 0x800080u) >> 8 & 0xFF00FFu;
    uint32_t g = ((a & 0xFF00u) * wa + (b & 0xFF00u) * wb + 0x8000u) >> 8 & 0xFF00u;
    return rb | g;
}
}  // namespace

Rect SurfaceScaler::reach(const Rect& changed) const {
    Rect r;
    if (changed.w <= 0 || changed.h <= 0) return r;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (!span(columns_, changed.x, changed.x + changed.w - 1, &x0, &x1)) return r;
    if (!span(rows_, changed.y, changed.y + changed.h - 1, &y0, &y1)) return r;
    return Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void SurfaceScaler::draw(const uint32_t* source, const Rect& part, uint32_t* out, int pitch_words) const {
    if (part.w <= 0 || part.h <= 0) return;
    // The source rows that the part's rows blend, each fitted across the
    // part once: many window rows fall between the same two source rows.
    int low = source_h_, high = -1;
    for (int y = part.y; y < part.y + part.h; ++y) {
        const Tap& row = rows_[static_cast<size_t>(y)];
        low = std::min(low, row.first);
        high = std::max(high, row.weight > 0 ? std::max(row.first, row.second) : row.first);
    }
    size_t w = static_cast<size_t>(part.w);
    across_.resize(static_cast<size_t>(high - low + 1) * w);
    for (int s = low; s <= high; ++s) {
        const uint32_t* in = source + static_cast<size_t>(s) * source_w_;
        uint32_t* o = across_.data() + static_cast<size_t>(s - low) * w;
        for (int x = part.x; x < part.x + part.w; ++x) {
            const Tap& col = columns_[static_cast<size_t>(x)];
            o[x - part.x] = blend(in[col.first], in[col.second], col.weight);
        }
    }
    for (int y = part.y; y < part.y + part.h; ++y) {
        const Tap& row = rows_[static_cast<size_t>(y)];
        const uint32_t* top = across_.data() + static_cast<size_t>(row.first - low) * w;
        uint32_t* o = out + static_cast<size_t>(y) * pitch_words + part.x;
        if (row.weight == 0) {
            std::copy(top, top + w, o);
            continue;
        }
        const uint32_t* bottom = across_.data() + static_cast<size_t>(row.second - low) * w;
        for (size_t x = 0; x < w; ++x) o[x] = blend(top[x], bottom[x], row.weight);
    }
}

Rect changed_box(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width, int height) {
    Rect box;
    if (a.size() != b.size() || a.size() != static_cast<size_t>(width) * height) return Rect{0, 0, width, height};
    int x0 = width, x1 = -1, y0 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        size_t at = static_cast<size_t>(y) * width;
        if (std::equal(a.begin() + at, a.begin() + at + width, b.begin() + at)) continue;
        if (y0 < 0) y0 = y;
        y1 = y;
        int first = 0, last = width - 1;
        while (a[at + first] == b[at + first]) ++first;
        while (a[at + last] == b[at + last]) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
    }
    if (y0 < 0) return box;
    return Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace sdl_host
