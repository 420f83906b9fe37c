// What the graphics modules share: the framebuffer, colour mapping, clipping and patterns.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

#include "machine_state.h"

namespace pcsim::detail {

inline GraphicsState& gfx() { return machine().graphics; }
inline int screen_width() { return gfx().mode ? gfx().mode->width : 640; }
inline int screen_height() { return gfx().mode ? gfx().mode->height : 200; }

// The colour number stored for a colour the program names: in two-colour modes every
// colour but 0 is 1 (white).
inline uint8_t mode_color(int color) {
    if (gfx().mode && gfx().mode->colors == 2) return color != 0 ? 1 : 0;
    return static_cast<uint8_t>(color & 0x0F);
}

inline bool on_screen(int x, int y) { return x >= 0 && y >= 0 && x < screen_width() && y < screen_height(); }

inline uint8_t pixel_at(int x, int y) {
    return on_screen(x, y) ? gfx().pixels[static_cast<size_t>(y) * screen_width() + x] : 0;
}

inline void set_pixel_at(int x, int y, uint8_t c) {
    if (on_screen(x, y)) gfx().pixels[static_cast<size_t>(y) * screen_width() + x] = c;
}

// Is a point of viewport coordinates drawable (inside the viewport when clipping is on)?
inline bool drawable(int vx, int vy) {
    const ViewPortType& v = gfx().view;
    const int x = vx + v.left, y = vy + v.top;
    if (v.clip && (x > v.right || y > v.bottom || vx < 0 || vy < 0)) return false;
    return on_screen(x, y);
}

// The pixels a primitive may change, in screen coordinates (inclusive): the viewport when
// clipping is on, else the whole screen. The loops that write rows test against it once
// instead of asking drawable() for every pixel.
struct ClipRect {
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

inline ClipRect clip_rect() {
    const ViewPortType& v = gfx().view;
    const int w = screen_width(), h = screen_height();
    if (!v.clip) return ClipRect{0, 0, w - 1, h - 1};
    return ClipRect{std::max(v.left, 0), std::max(v.top, 0), std::min(v.right, w - 1), std::min(v.bottom, h - 1)};
}

// Plots a point given in viewport coordinates, respecting clipping, with a stored colour.
inline void plot(int vx, int vy, uint8_t c) {
    if (!gfx().active || !drawable(vx, vy)) return;
    set_pixel_at(vx + gfx().view.left, vy + gfx().view.top, c);
}

// Is the fill pattern set at this screen point?
bool fill_bit(int x, int y);
// Fills a span of one row (viewport coordinates, inclusive) with the fill pattern.
void fill_span(int vx1, int vx2, int vy);
// A line in the current colour, style, thickness and write mode (viewport coordinates).
void styled_line(int x1, int y1, int x2, int y2);
// An 8 x 8 character cell drawn opaquely (background 0) at screen coordinates.
void draw_glyph_cell(int x, int y, uint8_t code, int color);
void screen_changed();

// The pixels of a drawn text's character boxes on the screen, inside its clipping, as
// visit(character index, x, y, whether the glyph sets the pixel).
void text_pixels(const DrawnText& text, const std::function<void(size_t, int, int, bool)>& visit);
int drawn_text_height(const DrawnText& text);
int drawn_char_advance(const DrawnText& text, uint8_t code);

}  // namespace pcsim::detail
