// Screen images in the BGI layout: 16-bit width - 1 and height - 1 (least significant byte
// first), the rows, then two spare bytes. Two-colour modes hold one bit a pixel; 16-colour
// modes hold each row as four bit planes (plane 0 first). The leftmost pixel is the top bit
// and every row (or plane row) is padded to whole bytes.
#include <algorithm>
#include <cstring>

#include "graphics_core.h"
#include "pcsim/graphics.h"

namespace pcsim::detail {
namespace {

int plane_count() { return (gfx().mode && gfx().mode->colors == 2) ? 1 : 4; }

size_t image_bytes(int w, int h) { return 6 + static_cast<size_t>(plane_count()) * h * ((w + 7) / 8); }

// The clip rectangle of putimage in screen coordinates.
void put_limits(int* x_lo, int* y_lo, int* x_hi, int* y_hi) {
    const ViewPortType& v = gfx().view;
    *x_lo = v.clip ? v.left : 0;
    *y_lo = v.clip ? v.top : 0;
    *x_hi = v.clip ? v.right : screen_width() - 1;
    *y_hi = v.clip ? v.bottom : screen_height() - 1;
}

uint8_t combine(uint8_t old, uint8_t src, int op) {
    const uint8_t mask = plane_count() == 1 ? 1 : 15;
    switch (op) {
        case XOR_PUT: return static_cast<uint8_t>((old ^ src) & mask);
        case OR_PUT: return static_cast<uint8_t>((old | src) & mask);
        case AND_PUT: return static_cast<uint8_t>(old & src & mask);
        case NOT_PUT: return static_cast<uint8_t>(~src & mask);
        default: return src;
    }
}

}  // namespace
}  // namespace pcsim::detail

namespace pcsim {

using namespace detail;

unsigned imagesize(int left, int top, int right, int bottom) {
    const int w = std::abs(right - left) + 1, h = std::abs(bottom - top) + 1;
    const size_t bytes = image_bytes(w, h);
    return bytes > 0xFFFF ? 0xFFFF : static_cast<unsigned>(bytes);
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const int w = right - left + 1, h = bottom - top + 1;
    const int row_bytes = (w + 7) / 8, planes = plane_count();
    if (image_bytes(w, h) > 0xFFFF) {  // larger than imagesize can report: refused
        gfx().result = grError;
        return;
    }
    auto* out = static_cast<uint8_t*>(bitmap);
    std::memset(out, 0, image_bytes(w, h));
    out[0] = static_cast<uint8_t>((w - 1) & 0xFF);
    out[1] = static_cast<uint8_t>((w - 1) >> 8);
    out[2] = static_cast<uint8_t>((h - 1) & 0xFF);
    out[3] = static_cast<uint8_t>((h - 1) >> 8);
    const ViewPortType& v = gfx().view;
    uint8_t* p = out + 4;
    for (int y = 0; y < h; ++y) {
        for (int plane = 0; plane < planes; ++plane) {
            for (int x = 0; x < w; ++x) {
                const uint8_t c = pixel_at(left + v.left + x, top + v.top + y);
                if ((c >> plane) & 1) p[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
            p += row_bytes;
        }
    }
}

void putimage(int left, int top, const void* bitmap, int op) {
    if (!gfx().active) return;
    const auto* in = static_cast<const uint8_t*>(bitmap);
    const int w = (in[0] | (in[1] << 8)) + 1, h = (in[2] | (in[3] << 8)) + 1;
    const int row_bytes = (w + 7) / 8, planes = plane_count();
    const ViewPortType& v = gfx().view;
    int x_lo, y_lo, x_hi, y_hi;
    put_limits(&x_lo, &y_lo, &x_hi, &y_hi);
    const uint8_t* p = in + 4;
    for (int y = 0; y < h; ++y) {
        const int sy = top + v.top + y;
        for (int x = 0; x < w; ++x) {
            const int sx = left + v.left + x;
            if (sx < x_lo || sx > x_hi || sy < y_lo || sy > y_hi) continue;
            uint8_t src = 0;
            for (int plane = 0; plane < planes; ++plane)
                if (p[plane * row_bytes + x / 8] & (0x80 >> (x % 8))) src |= static_cast<uint8_t>(1 << plane);
            set_pixel_at(sx, sy, combine(pixel_at(sx, sy), src, op));
        }
        p += planes * row_bytes;
    }
    screen_changed();
}

}  // namespace pcsim
