// Flood fill: the region of pixels reachable from a seed point through the four neighbours
// without crossing the border colour, inside the clipping, painted with the fill pattern.
#include <cstdint>
#include <vector>

#include "graphics_core.h"
#include "pcsim/graphics.h"

namespace pcsim::detail {
namespace {

// A run of the region along one row, in screen coordinates (inclusive).
struct Span {
    int y, left, right;
};

// The region, found row by row: each run is widened to the border on both sides, then the
// rows above and below are searched along it for runs not yet found. Searching the whole
// region before any of it is painted keeps a pattern that holds the border colour (or none
// of it) from confusing the search.
std::vector<Span> find_region(int sx, int sy, uint8_t edge, const ClipRect& clip) {
    const int w = screen_width();
    const uint8_t* const frame = gfx().pixels.data();
    // One bit a pixel: small enough to be cleared and held in the cache even for 640 x 480.
    std::vector<uint64_t> found((static_cast<size_t>(w) * screen_height() + 63) / 64, 0);
    const auto open = [&](int x, int y) {
        const size_t i = static_cast<size_t>(y) * w + x;
        return !((found[i / 64] >> (i % 64)) & 1) && frame[i] != edge;
    };
    const auto mark = [&](int y, int left, int right) {
        for (size_t i = static_cast<size_t>(y) * w + left, end = i + (right - left); i <= end; ++i)
            found[i / 64] |= uint64_t{1} << (i % 64);
    };
    std::vector<Span> region;
    std::vector<std::pair<int, int>> seeds{{sx, sy}};
    while (!seeds.empty()) {
        const auto [x, y] = seeds.back();
        seeds.pop_back();
        if (!open(x, y)) continue;
        int left = x, right = x;
        while (left > clip.left && open(left - 1, y)) --left;
        while (right < clip.right && open(right + 1, y)) ++right;
        mark(y, left, right);
        region.push_back(Span{y, left, right});
        for (const int ny : {y - 1, y + 1}) {
            if (ny < clip.top || ny > clip.bottom) continue;
            for (int nx = left; nx <= right; ++nx) {
                if (!open(nx, ny)) continue;
                seeds.push_back({nx, ny});
                while (nx < right && open(nx + 1, ny)) ++nx;
            }
        }
    }
    return region;
}

}  // namespace
}  // namespace pcsim::detail

namespace pcsim {

using namespace detail;

void floodfill(int x, int y, int border) {
    GraphicsState& g = gfx();
    if (!g.active || !drawable(x, y)) return;
    const int sx = x + g.view.left, sy = y + g.view.top;
    const uint8_t edge = mode_color(border);
    if (pixel_at(sx, sy) == edge) return;
    for (const Span& s : find_region(sx, sy, edge, clip_rect()))
        fill_span(s.left - g.view.left, s.right - g.view.left, s.y - g.view.top);
    screen_changed();
}

}  // namespace pcsim
