// Where the picture goes in the window, how big the window is made, and the mouse's way
// between window pixels and picture pixels. No SDL in it, so the tests reach it.
#pragma once

#include "picture_scale.h"

namespace pcsim::detail {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// The picture's place in a window of `window` pixels, centred with black bars where the
// shapes differ: the largest whole number of times `shaped` when `whole_scales` (when even
// once does not fit, and otherwise, as large as fits keeping the shape).
Rect place_picture(Size shaped, Size window, bool whole_scales);

// The window's inside for a picture of `shaped` size: `scale` times it, or with a scale of 0
// the largest whole number of times that fits, but never more than fits `room`; smaller than
// once only when once does not fit.
Size window_size_for(Size shaped, int scale, Size room);

// Between window pixels and the pixels of a picture shown in `area`.
class PointerMap {
public:
    PointerMap(Rect area, Size picture) : area_(area), picture_(picture) {}
    // The picture pixel under a window pixel; points beside the picture give its edge.
    void to_picture(int wx, int wy, int* px, int* py) const;
    // The window pixel showing a point of the picture (picture pixels, fractions allowed:
    // the centre of pixel (x, y) is (x + 0.5, y + 0.5)).
    void to_window(double px, double py, int* wx, int* wy) const;

private:
    Rect area_;
    Size picture_;
};

}  // namespace pcsim::detail
