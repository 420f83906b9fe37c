// Screen images in the BGI layout: 16-bit width - 1 and height - 1 (least significant byte
// first), the rows, then two spare bytes. Two-colour modes hold one bit a pixel; 16-colour
// modes hold each row as four bit planes (plane 0 first). The leftmost pixel is the top bit
// and every row (or plane row) is padded to whole bytes.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "graphics_core.h"
#include "pcsim/graphics.h"

namespace pcsim::detail {
namespace {

int plane_count() { return (gfx().mode && gfx().mode->colors == 2) ? 1 : 4; }

size_t image_bytes(int w, int h) { return 6 + static_cast<size_t>(plane_count()) * h * ((w + 7) / 8); }

// The colour numbers of a byte of one bit plane, eight pixels at once: byte i of the value
// is 1 when pixel i (counted from the top bit) is set.
constexpr std::array<uint64_t, 256> kPlaneBytePixels = [] {
    std::array<uint64_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        for (int i = 0; i < 8; ++i)
            if (b & (0x80 >> i)) table[b] |= uint64_t{1} << (8 * i);
    return table;
}();

// The colour numbers of one image row (its planes one after the other, each row_bytes long)
// into out, a multiple of eight pixels.
void decode_row(const uint8_t* planes_row, int row_bytes, int planes, uint8_t* out) {
    for (int b = 0; b < row_bytes; ++b) {
        uint64_t eight = 0;
        for (int plane = 0; plane < planes; ++plane)
            eight |= kPlaneBytePixels[planes_row[plane * row_bytes + b]] << plane;
        for (int i = 0; i < 8; ++i) out[8 * b + i] = static_cast<uint8_t>(eight >> (8 * i));
    }
}

// A pixel of a put that is not a plain copy; mask keeps the colour numbers the mode has.
uint8_t combine(uint8_t old, uint8_t src, int op, uint8_t mask) {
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
    const int width = screen_width(), height = screen_height();
    const uint8_t* pixels = gfx().pixels.data();
    // Pixels off the screen read as 0: only the columns on it are gathered.
    const int x0 = left + v.left, x_lo = std::max(0, -x0), x_hi = std::min(w - 1, width - 1 - x0);
    uint8_t* p = out + 4;
    for (int y = 0; y < h; ++y, p += planes * row_bytes) {
        const int sy = top + v.top + y;
        if (sy < 0 || sy >= height) continue;
        const uint8_t* row = pixels + static_cast<size_t>(sy) * width + x0;
        for (int x = x_lo; x <= x_hi; ++x) {
            const uint8_t c = row[x];
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
            for (int plane = 0; plane < planes; ++plane)
                if ((c >> plane) & 1) p[plane * row_bytes + x / 8] |= bit;
        }
    }
}

void putimage(int left, int top, const void* bitmap, int op) {
    if (!gfx().active) return;
    const auto* in = static_cast<const uint8_t*>(bitmap);
    const int w = (in[0] | (in[1] << 8)) + 1, h = (in[2] | (in[3] << 8)) + 1;
    const int row_bytes = (w + 7) / 8, planes = plane_count();
    const ViewPortType& v = gfx().view;
    const ClipRect clip = clip_rect();
    const int width = screen_width();
    uint8_t* pixels = gfx().pixels.data();
    // The image columns and rows that land inside the clip rectangle.
    const int x0 = left + v.left, y0 = top + v.top;
    const int x_lo = std::max(0, clip.left - x0), x_hi = std::min(w - 1, clip.right - x0);
    const int y_lo = std::max(0, clip.top - y0), y_hi = std::min(h - 1, clip.bottom - y0);
    const uint8_t mask = planes == 1 ? 1 : 15;
    if (x_lo <= x_hi) {
        std::vector<uint8_t> colors(static_cast<size_t>(row_bytes) * 8);
        for (int y = y_lo; y <= y_hi; ++y) {
            decode_row(in + 4 + static_cast<size_t>(y) * planes * row_bytes, row_bytes, planes, colors.data());
            uint8_t* row = pixels + static_cast<size_t>(y0 + y) * width + x0;
            if (op == COPY_PUT) {
                std::memcpy(row + x_lo, colors.data() + x_lo, static_cast<size_t>(x_hi - x_lo + 1));
                continue;
            }
            for (int x = x_lo; x <= x_hi; ++x) row[x] = combine(row[x], colors[x], op, mask);
        }
    }
    screen_changed();
}

}  // namespace pcsim
