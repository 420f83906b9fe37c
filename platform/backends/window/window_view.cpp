/*
 * Scales a picture to whole multiples of its size where at least one fits, falling back to
 * fit_keeping_shape, and converts points between the window and the placed picture. PointerMap
 * needs the same area the picture is drawn in, or the mouse and the picture disagree.
 */
#include "backends/window/window_view.h"

#include <algorithm>
#include <cmath>

namespace pcsim::detail {
namespace {

Rect centred(Size s, Size window) { return Rect{(window.w - s.w) / 2, (window.h - s.h) / 2, s.w, s.h}; }

// How many whole times `shaped` fits `room` (0 when not even once).
int whole_times(Size shaped, Size room) {
    if (shaped.w <= 0 || shaped.h <= 0) return 0;
    // The tighter direction decides: 640 x 480 in 1920 x 1080 gives min(3, 2) = 2.
    return std::max(0, std::min(room.w / shaped.w, room.h / shaped.h));
}

}  // namespace

Rect place_picture(Size shaped, Size window, bool whole_scales) {
    const int n = whole_scales ? whole_times(shaped, window) : 0;
    if (n >= 1) return centred(Size{shaped.w * n, shaped.h * n}, window);
    return centred(fit_keeping_shape(shaped, window), window);
}

Size window_size_for(Size shaped, int scale, Size room) {
    const int fits = whole_times(shaped, room);
    if (fits == 0) return fit_keeping_shape(shaped, room);
    // A requested scale of 4 becomes 2 when only 2 fits.
    const int n = scale > 0 ? std::min(scale, fits) : fits;
    return Size{shaped.w * n, shaped.h * n};
}

void PointerMap::to_picture(int wx, int wy, int* px, int* py) const {
    // The centre of the window pixel, in picture pixels.
    const double x = (wx + 0.5 - area_.x) * picture_.w / std::max(area_.w, 1);
    const double y = (wy + 0.5 - area_.y) * picture_.h / std::max(area_.h, 1);
    *px = std::clamp(static_cast<int>(std::floor(x)), 0, std::max(picture_.w - 1, 0));
    *py = std::clamp(static_cast<int>(std::floor(y)), 0, std::max(picture_.h - 1, 0));
}

void PointerMap::to_window(double px, double py, int* wx, int* wy) const {
    *wx = area_.x + static_cast<int>(std::floor(px * area_.w / std::max(picture_.w, 1)));
    *wy = area_.y + static_cast<int>(std::floor(py * area_.h / std::max(picture_.h, 1)));
}

}  // namespace pcsim::detail
