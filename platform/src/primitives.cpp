// Drawing primitives: pixels, lines, rectangles, bars, circles and ellipses, and polygons.
// Coordinates are relative to the viewport; end points are inclusive.
#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics_core.h"
#include "pcsim/graphics.h"

namespace pcsim::detail {
namespace {

// The fill patterns of the fill styles, one byte per row, leftmost pixel in the top bit.
constexpr uint8_t kFillPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slashes
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // slashes
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // backslashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // light backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
};

uint8_t line_color() { return mode_color(gfx().color); }

// One pixel of a line, by the write mode.
void line_pixel(int x, int y) {
    // The check takes viewport coordinates, the pixel calls below take screen ones. In XOR mode
    // drawing the same line again restores the picture: 5 ^ 15 = 10, and 10 ^ 15 = 5.
    if (!gfx().active || !drawable(x, y)) return;
    const int sx = x + gfx().view.left, sy = y + gfx().view.top;
    const uint8_t c = line_color();
    set_pixel_at(sx, sy, gfx().write_mode == XOR_PUT ? static_cast<uint8_t>(pixel_at(sx, sy) ^ c) : c);
}

// The points of an ellipse outline in its first quadrant (x, y >= 0), by the midpoint rule.
template <typename Visit>
void quadrant_points(int rx, int ry, Visit visit) {
    // With a zero radius the ellipse shrinks to a straight segment along the other axis; the
    // stepping below needs both radii positive.
    if (rx <= 0 || ry <= 0) {
        for (int x = 0; x <= rx; ++x) visit(x, 0);
        for (int y = 0; y <= ry; ++y) visit(0, y);
        return;
    }
    // dx and dy track 2 * ry2 * x and 2 * rx2 * y. While dx < dy the curve is flat enough to step
    // x each time, and the sign of p, the ellipse equation at the midpoint (x + 1, y - 0.5), tells
    // whether y drops too. Radii 2 and 2 visit (0, 2), (1, 2), (2, 1) and (2, 0).
    const double rx2 = double(rx) * rx, ry2 = double(ry) * ry;
    int x = 0, y = ry;
    double dx = 0, dy = 2 * rx2 * y;
    double p = ry2 - rx2 * ry + 0.25 * rx2;
    while (dx < dy) {
        visit(x, y);
        ++x;
        dx += 2 * ry2;
        if (p < 0) {
            p += dx + ry2;
        } else {
            --y;
            dy -= 2 * rx2;
            p += dx - dy + ry2;
        }
    }
    // The steep part steps y each time, so p is worked out afresh for its own midpoint, (x + 0.5,
    // y - 1).
    p = ry2 * (x + 0.5) * (x + 0.5) + rx2 * (y - 1.0) * (y - 1.0) - rx2 * ry2;
    while (y >= 0) {
        visit(x, y);
        --y;
        dy -= 2 * rx2;
        if (p > 0) {
            p += rx2 - dy;
        } else {
            ++x;
            dx += 2 * ry2;
            p += dx - dy + rx2;
        }
    }
}

// An ellipse outline in the current colour, limited to the angles start..end (degrees,
// anticlockwise from three o'clock).
void ellipse_outline(int cx, int cy, int start, int end, int rx, int ry) {
    // Angles such as 0 to -360 count as a full turn, but two equal angles do not: they leave a
    // single direction.
    const bool full = (end - start) >= 360 || (start % 360 == end % 360 && start != end);
    double from = std::fmod(start, 360.0);
    if (from < 0) from += 360;
    // The sweep is reduced to less than a turn and added to from, so to can pass 360: 300 to 60
    // gives 300 to 420. A point at 30 degrees then matches as 390 in the second test of in_arc.
    double to = from + std::fmod(double(end - start) + 720.0, 360.0);
    const auto in_arc = [&](int x, int y) {
        if (full) return true;
        // y is negated because rows grow downwards. Scaling by the other radius gives the angle on
        // the circle that was stretched into this ellipse, not the angle seen on the screen. A
        // zero radius counts as 1 so that a flat ellipse still has usable angles.
        double a = std::atan2(-double(y) * (rx ? rx : 1), double(x) * (ry ? ry : 1)) * 180.0 / M_PI;
        if (a < 0) a += 360;
        return (a >= from && a <= to) || (a + 360 >= from && a + 360 <= to);
    };
    const auto plot4 = [&](int x, int y) {
        // The arc test comes after mirroring, since an arc may hold a point in one quadrant but
        // not its mirror image.
        const int pts[4][2] = {{x, y}, {-x, y}, {x, -y}, {-x, -y}};
        for (const auto& pt : pts)
            if (in_arc(pt[0], pt[1])) line_pixel(cx + pt[0], cy + pt[1]);
    };
    quadrant_points(rx, ry, plot4);
}

// On 640 x 200 a radius of 100 becomes 100 * 200 * 4 / (640 * 3) = 41.7, rounded to 42 rows; on
// 640 x 480 it stays 100.
int aspect_y_radius(int r) {
    // The screen is 4:3 whatever its resolution, so a round circle is flatter in pixels on
    // screens with fewer rows.
    return static_cast<int>(std::lround(double(r) * screen_height() * 4.0 / (screen_width() * 3.0)));
}

// Where a line's pixels go: the frame buffer, the clip rectangle, the colour and the write
// mode, looked up once for the whole line.
struct LineTarget {
    uint8_t* pixels;
    int width;
    int left, top;  // the viewport's corner
    ClipRect clip;
    uint8_t color;
    bool xor_mode;

    // One pixel, in viewport coordinates.
    void put(int vx, int vy) const {
        const int x = vx + left, y = vy + top;
        if (clip.contains(x, y)) put_screen(x, y);
    }
    void put_screen(int x, int y) const {
        uint8_t& p = pixels[static_cast<size_t>(y) * width + x];
        p = xor_mode ? static_cast<uint8_t>(p ^ color) : color;
    }
};

// The pattern bit of the k-th pixel of a line (the first pixel takes the top bit).
bool pattern_bit(uint16_t pattern, int k) { return (pattern & (1u << (15 - (k & 15)))) != 0; }

// A line along a row, widened to the rows above and below when thick: each pixel once, so it
// runs over the clipped part of each row only.
void row_line(const LineTarget& t, int x1, int x2, int y, int extra, uint16_t pattern) {
    const int step = x1 < x2 ? 1 : -1;
    const int lo = std::max(std::min(x1, x2) + t.left, t.clip.left);
    const int hi = std::min(std::max(x1, x2) + t.left, t.clip.right);
    if (lo > hi) return;
    for (int o = -extra; o <= extra; ++o) {
        const int sy = y + o + t.top;
        if (sy < t.clip.top || sy > t.clip.bottom) continue;
        uint8_t* row = t.pixels + static_cast<size_t>(sy) * t.width;
        if (pattern == 0xFFFF && !t.xor_mode) {
            std::fill(row + lo, row + hi + 1, t.color);
            continue;
        }
        for (int sx = lo; sx <= hi; ++sx)
            if (pattern_bit(pattern, (sx - t.left - x1) * step)) t.put_screen(sx, sy);
    }
}

// A line down a column, widened to the columns beside it when thick.
void column_line(const LineTarget& t, int x, int y1, int y2, int extra, uint16_t pattern) {
    const int step = y1 < y2 ? 1 : -1;
    const int lo = std::max(std::min(y1, y2) + t.top, t.clip.top);
    const int hi = std::min(std::max(y1, y2) + t.top, t.clip.bottom);
    if (lo > hi) return;
    for (int o = -extra; o <= extra; ++o) {
        const int sx = x + o + t.left;
        if (sx < t.clip.left || sx > t.clip.right) continue;
        for (int sy = lo; sy <= hi; ++sy)
            if (pattern_bit(pattern, (sy - t.top - y1) * step)) t.put_screen(sx, sy);
    }
}

// The same walk for a solid thin line that lies wholly inside the clip rectangle: every
// step sets a pixel, so it runs on a pointer into the frame buffer.
template <bool kXor>
void solid_walk(const LineTarget& t, int x, int y, int dx, int dy, int sx, int sy) {
    uint8_t* p = t.pixels + static_cast<size_t>(y + t.top) * t.width + (x + t.left);
    const ptrdiff_t row_step = sy * static_cast<ptrdiff_t>(t.width);
    int err = dx + dy;
    for (int steps = std::max(dx, -dy);; --steps) {
        *p = kXor ? static_cast<uint8_t>(*p ^ t.color) : t.color;
        if (steps == 0) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p += row_step;
        }
    }
}

void thick_point_line(int x1, int y1, int x2, int y2, bool vertical_offsets) {
    GraphicsState& g = gfx();
    if (!g.active) return;
    const LineTarget t{g.pixels.data(), screen_width(),         g.view.left, g.view.top, clip_rect(),
                       line_color(),    g.write_mode == XOR_PUT};
    const uint16_t pattern = g.line_pattern;
    const int extra = g.thickness == THICK_WIDTH ? 1 : 0;
    // Lines along a row or a column set the same pixels as the walk below, each once.
    if (y1 == y2 && vertical_offsets) return row_line(t, x1, x2, y1, extra, pattern);
    if (x1 == x2 && !vertical_offsets) return column_line(t, x1, y1, y2, extra, pattern);
    // The Bresenham walk, with the line pattern running along it.
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    if (pattern == 0xFFFF && extra == 0 && t.clip.contains(x1 + t.left, y1 + t.top) &&
        t.clip.contains(x2 + t.left, y2 + t.top))
        return t.xor_mode ? solid_walk<true>(t, x1, y1, dx, dy, sx, sy) : solid_walk<false>(t, x1, y1, dx, dy, sx, sy);
    int err = dx + dy;
    int x = x1, y = y1;
    int bit = 15;
    for (;;) {
        if (pattern & (1u << bit)) {
            for (int o = -extra; o <= extra; ++o) vertical_offsets ? t.put(x, y + o) : t.put(x + o, y);
        }
        bit = (bit + 15) % 16;
        if (x == x2 && y == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// std::ceil and std::floor for values in the range of int, without the library's rounding
// (which is slow without SSE4.1).
int ceil_to_int(double v) {
    const int t = static_cast<int>(v);
    return t < v ? t + 1 : t;
}

int floor_to_int(double v) {
    const int t = static_cast<int>(v);
    return t > v ? t - 1 : t;
}

// A row of a polygon crosses few edges: sorted in place by insertion, many by std::sort.
void sort_crossings(std::vector<double>& crossings) {
    if (crossings.size() > 16) return std::sort(crossings.begin(), crossings.end());
    for (size_t i = 1; i < crossings.size(); ++i) {
        const double v = crossings[i];
        size_t j = i;
        for (; j > 0 && crossings[j - 1] > v; --j) crossings[j] = crossings[j - 1];
        crossings[j] = v;
    }
}

}  // namespace

// floodfill passes screen coordinates, so the 8 x 8 tile stays fixed to the screen: x = 10, y = 13
// tests bit 0x20 of row 5. Unless it is USER_FILL, fill_style must be an index into the 12
// patterns.
bool fill_bit(int x, int y) {
    const GraphicsState& g = gfx();
    const uint8_t row = g.fill_style == USER_FILL ? g.user_fill[y & 7] : kFillPatterns[g.fill_style][y & 7];
    return (row & (0x80 >> (x & 7))) != 0;
}

void fill_span(int vx1, int vx2, int vy) {
    GraphicsState& g = gfx();
    if (!g.active) return;
    if (vx1 > vx2) std::swap(vx1, vx2);
    const ViewPortType& v = g.view;
    const int sy = vy + v.top;
    int x_lo = vx1 + v.left, x_hi = vx2 + v.left;
    if (v.clip) {
        if (vy < 0 || sy > v.bottom) return;
        x_lo = std::max(x_lo, v.left);
        x_hi = std::min(x_hi, v.right);
    }
    const int w = screen_width();
    if (sy < 0 || sy >= screen_height()) return;
    x_lo = std::max(x_lo, 0);
    x_hi = std::min(x_hi, w - 1);
    uint8_t* row = g.pixels.data() + static_cast<size_t>(sy) * w;
    const uint8_t fc = mode_color(g.fill_color);
    const uint8_t pattern = g.fill_style == EMPTY_FILL  ? 0
                            : g.fill_style == USER_FILL ? g.user_fill[sy & 7]
                                                        : kFillPatterns[g.fill_style][sy & 7];
    if (pattern == 0x00 || pattern == 0xFF) {
        if (x_lo <= x_hi) std::fill(row + x_lo, row + x_hi + 1, pattern ? fc : uint8_t{0});
        return;
    }
    for (int x = x_lo; x <= x_hi; ++x) row[x] = (pattern & (0x80 >> (x & 7))) ? fc : 0;
}

void styled_line(int x1, int y1, int x2, int y2) {
    // Thickness is added across the main direction: above and below a flat line, left and right of
    // a steep one. An exact diagonal counts as flat.
    const bool more_horizontal = std::abs(x2 - x1) >= std::abs(y2 - y1);
    thick_point_line(x1, y1, x2, y2, more_horizontal);
}

}  // namespace pcsim::detail

namespace pcsim {

using namespace detail;

void putpixel(int x, int y, int color) {
    plot(x, y, mode_color(color));
    screen_changed();
}

unsigned getpixel(int x, int y) {
    const ViewPortType& v = gfx().view;
    return pixel_at(x + v.left, y + v.top);
}

void moveto(int x, int y) {
    gfx().cp_x = x;
    gfx().cp_y = y;
}

void moverel(int dx, int dy) { moveto(gfx().cp_x + dx, gfx().cp_y + dy); }
int getx() { return gfx().cp_x; }
int gety() { return gfx().cp_y; }

void line(int x1, int y1, int x2, int y2) {
    styled_line(x1, y1, x2, y2);
    screen_changed();
}

// Unlike line, this moves the current position to the end point, so repeated calls draw a
// connected path.
void lineto(int x, int y) {
    line(gfx().cp_x, gfx().cp_y, x, y);
    moveto(x, y);
}

void linerel(int dx, int dy) { lineto(gfx().cp_x + dx, gfx().cp_y + dy); }

void rectangle(int left, int top, int right, int bottom) {
    if (gfx().thickness == THICK_WIDTH) {
        styled_line(left, top, right, top);
        styled_line(right, top, right, bottom);
        styled_line(right, bottom, left, bottom);
        styled_line(left, bottom, left, top);
    } else {
        // Every pixel of the outline once, so that in XOR mode the corners stay.
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
        styled_line(left, top, right, top);
        // A rectangle one row high has no separate bottom, and sides are needed only from three
        // rows up. Corners (0, 0) and (4, 3) draw 5 + 5 + 2 + 2 = 14 pixels, none of them twice.
        if (bottom != top) styled_line(right, bottom, left, bottom);
        if (bottom - top >= 2) {
            styled_line(right, top + 1, right, bottom - 1);
            if (right != left) styled_line(left, bottom - 1, left, top + 1);
        }
    }
    screen_changed();
}

void bar(int left, int top, int right, int bottom) {
    if (top > bottom) std::swap(top, bottom);
    // Only the rows that can show anything (viewport coordinates).
    const int first = std::max(top, -gfx().view.top), last = std::min(bottom, screen_height() - 1 - gfx().view.top);
    for (int y = first; y <= last; ++y) fill_span(left, right, y);
    screen_changed();
}

void circle(int x, int y, int radius) {
    const int ry = aspect_y_radius(radius);
    const int saved_pattern = gfx().line_pattern;
    gfx().line_pattern = 0xFFFF;
    if (gfx().thickness == THICK_WIDTH) {
        // A thick circle is three outlines, one pixel apart in both radii: for radius 100 on 640 x
        // 200 they are 99 x 41, 100 x 42 and 101 x 43.
        for (int d = -1; d <= 1; ++d) ellipse_outline(x, y, 0, 360, radius + d, ry + d);
    } else {
        ellipse_outline(x, y, 0, 360, radius, ry);
    }
    gfx().line_pattern = static_cast<uint16_t>(saved_pattern);
    screen_changed();
}

void ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius) {
    ellipse_outline(x, y, start_angle, end_angle, x_radius, y_radius);
    screen_changed();
}

void fillellipse(int x, int y, int x_radius, int y_radius) {
    std::vector<int> half_width(static_cast<size_t>(std::max(y_radius, 0)) + 1, -1);
    quadrant_points(x_radius, y_radius, [&](int px, int py) { half_width[py] = std::max(half_width[py], px); });
    for (int dy = 0; dy <= y_radius; ++dy) {
        fill_span(x - half_width[dy], x + half_width[dy], y + dy);
        if (dy) fill_span(x - half_width[dy], x + half_width[dy], y - dy);
    }
    ellipse_outline(x, y, 0, 360, x_radius, y_radius);
    screen_changed();
}

void drawpoly(int point_count, const int* xy) {
    // The shape is not closed: n points give n - 1 lines, so a closed one needs its first point
    // repeated at the end.
    for (int i = 0; i + 1 < point_count; ++i) styled_line(xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3]);
    screen_changed();
}

void fillpoly(int point_count, const int* xy) {
    if (point_count < 2) return;
    int min_y = xy[1], max_y = xy[1];
    for (int i = 0; i < point_count; ++i) {
        min_y = std::min(min_y, xy[2 * i + 1]);
        max_y = std::max(max_y, xy[2 * i + 1]);
    }
    // Rows outside the clip rectangle show nothing.
    const ClipRect clip = clip_rect();
    min_y = std::max(min_y, clip.top - gfx().view.top);
    max_y = std::min(max_y, clip.bottom - gfx().view.top);
    // Each edge crosses the middles of the rows first..last. The buffers are kept from one
    // polygon to the next: a program animating shapes fills many a second.
    struct Edge {
        double x1, y1, x2, y2;
        int first, last;
    };
    static std::vector<Edge> edges;
    static std::vector<double> crossings;
    edges.clear();
    for (int i = 0; i < point_count; ++i) {
        const int j = (i + 1) % point_count;
        const int ya = xy[2 * i + 1], yb = xy[2 * j + 1];
        if (ya == yb) continue;  // a level edge crosses no row's middle
        edges.push_back(
            Edge{double(xy[2 * i]), double(ya), double(xy[2 * j]), double(yb), std::min(ya, yb), std::max(ya, yb) - 1});
    }
    for (int y = min_y; y <= max_y; ++y) {
        crossings.clear();
        const double yc = y + 0.5;  // sample each row through the middle of its pixels
        for (const Edge& e : edges)
            if (e.first <= y && y <= e.last) crossings.push_back(e.x1 + (yc - e.y1) * (e.x2 - e.x1) / (e.y2 - e.y1));
        sort_crossings(crossings);
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const int a = ceil_to_int(crossings[k] - 0.5);
            const int b = floor_to_int(crossings[k + 1] - 0.5);
            if (a <= b) fill_span(a, b, y);
        }
    }
    for (int i = 0; i < point_count; ++i) {
        const int j = (i + 1) % point_count;
        styled_line(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1]);
    }
    screen_changed();
}

}  // namespace pcsim
