// Graphics text: the 8 x 8 font scaled by whole numbers, and the small font. Text is drawn
// transparently, only the set pixels of each glyph, in the current colour.
#include <algorithm>
#include <cmath>

#include "font.h"
#include "graphics_core.h"
#include "pcsim/graphics.h"
#include "text_dump.h"

namespace pcsim::detail {
namespace {

// The small font is drawn at one pixel per art pixel at size 2, and in proportion otherwise.
double small_scale(int size) { return std::max(size, 2) / 2.0; }

int scaled(int art_pixels, int size) { return static_cast<int>(std::lround(art_pixels * small_scale(size))); }

int char_advance(uint8_t c, int font, int size) {
    return font == SMALL_FONT ? scaled(small_glyph(c).width, size) : 8 * size;
}

int text_length(const std::string& text) {
    int w = 0;
    for (unsigned char c : text) w += char_advance(c, gfx().font, gfx().char_size);
    return w;
}

int text_height(int font, int size) { return font == SMALL_FONT ? scaled(kSmallFontRows, size) : 8 * size; }

// Visits every pixel of a text's character boxes that lies on the screen and inside its
// clipping, as visit(character index, screen x, screen y, whether the glyph sets it). Text
// coordinates u (along the text) and v (down across it) start at the text's corner; vertical
// text is turned a quarter anticlockwise and reads upwards.
template <typename Visit>
void visit_text(const DrawnText& t, Visit&& visit) {
    const ViewPortType& view = t.view;
    const auto pixel = [&](size_t index, int u, int v, bool set) {
        const int vx = t.direction == VERT_DIR ? t.x0 + v : t.x0 + u;
        const int vy = t.direction == VERT_DIR ? t.y0 - u : t.y0 + v;
        const int x = vx + view.left, y = vy + view.top;
        if (view.clip && (x > view.right || y > view.bottom || vx < 0 || vy < 0)) return;
        if (on_screen(x, y)) visit(index, x, y, set);
    };
    int u = 0;
    for (size_t i = 0; i < t.text.size(); ++i) {
        const uint8_t ch = static_cast<uint8_t>(t.text[i]);
        if (t.font == SMALL_FONT) {
            const SmallGlyph glyph = small_glyph(ch);
            const double s = small_scale(t.size);
            for (int row = 0; row < kSmallFontRows; ++row)
                for (int col = 0; col < glyph.width; ++col) {
                    const bool set = glyph.rows[row][col] == '#';
                    for (int v = int(std::lround(row * s)); v < int(std::lround((row + 1) * s)); ++v)
                        for (int du = int(std::lround(col * s)); du < int(std::lround((col + 1) * s)); ++du)
                            pixel(i, u + du, v, set);
                }
        } else {
            const uint8_t* glyph = glyph8x8(ch);
            const int n = t.size;
            for (int v = 0; v < 8 * n; ++v)
                for (int du = 0; du < 8 * n; ++du) pixel(i, u + du, v, (glyph[v / n] & (0x80 >> (du / n))) != 0);
        }
        u += char_advance(ch, t.font, t.size);
    }
}

// A horizontal text of the 8 x 8 font whose boxes lie wholly inside its clipping and the
// screen, the labels of nearly every screen: its set pixels written row by row straight into
// the frame, as visit_text would set them one by one. False for any other text.
bool draw_inside_clip(const DrawnText& t) {
    if (t.font == SMALL_FONT || t.direction == VERT_DIR) return false;
    const int n = t.size, cell = 8 * n;
    const int width = cell * static_cast<int>(t.text.size()), height = cell;
    const ViewPortType& view = t.view;
    const int left = t.x0 + view.left, top = t.y0 + view.top;
    if (view.clip && (t.x0 < 0 || t.y0 < 0 || left + width - 1 > view.right || top + height - 1 > view.bottom))
        return false;
    if (left < 0 || top < 0 || left + width > screen_width() || top + height > screen_height()) return false;
    const size_t stride = static_cast<size_t>(screen_width());
    uint8_t* const frame = gfx().pixels.data() + static_cast<size_t>(top) * stride + static_cast<size_t>(left);
    const uint8_t color = t.color;
    for (size_t i = 0; i < t.text.size(); ++i) {
        const uint8_t* glyph = glyph8x8(static_cast<uint8_t>(t.text[i]));
        uint8_t* const box = frame + i * static_cast<size_t>(cell);
        for (int glyph_row = 0; glyph_row < 8; ++glyph_row) {
            const uint8_t bits = glyph[glyph_row];
            if (bits == 0) continue;
            if (n == 1) {
                // Most labels: the eight pixels of the row read and written as one, the set
                // ones taking the colour.
                uint8_t* const row = box + static_cast<size_t>(glyph_row) * stride;
                for (int col = 0; col < 8; ++col) row[col] = (bits & (0x80 >> col)) ? color : row[col];
                continue;
            }
            // The glyph's row n times, each art pixel n wide.
            for (int v = glyph_row * n; v < (glyph_row + 1) * n; ++v) {
                uint8_t* const row = box + static_cast<size_t>(v) * stride;
                for (int col = 0; col < 8; ++col)
                    if (bits & (0x80 >> col)) std::fill_n(row + col * n, n, color);
            }
        }
    }
    return true;
}

void draw_text(int x, int y, const std::string& text) {
    GraphicsState& g = gfx();
    if (!g.active) return;
    const int w = text_length(text), h = text_height(g.font, g.char_size);
    // Along the text: left, centre or right of the given point.
    int along = 0;
    if (g.h_justify == CENTER_TEXT) along = w / 2;
    if (g.h_justify == RIGHT_TEXT) along = w;
    // Across: the text's top row relative to the point.
    int across = 0;
    if (g.v_justify == BOTTOM_TEXT) across = h;
    if (g.v_justify == CENTER_TEXT) across = h / 2;
    DrawnText t;
    t.text = text;
    if (g.direction == VERT_DIR) {
        t.x0 = x - across;
        t.y0 = y + along;
    } else {
        t.x0 = x - along;
        t.y0 = y - across;
    }
    t.font = g.font;
    t.size = g.char_size;
    t.direction = g.direction;
    t.view = g.view;
    t.color = mode_color(g.color);
    if (!draw_inside_clip(t)) {
        visit_text(t, [c = t.color](size_t, int sx, int sy, bool set) {
            if (set) set_pixel_at(sx, sy, c);
        });
    }
    remember_text(std::move(t));
    screen_changed();
}

void trace_text(int x, int y, const std::string& text) {
    Trace& trace = machine().trace;
    if (!trace.enabled() || !gfx().active) return;
    trace.line("text " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(gfx().color) + " " +
               Trace::quote(text));
}

}  // namespace

void text_pixels(const DrawnText& text, const std::function<void(size_t, int, int, bool)>& visit) {
    visit_text(text, visit);
}

int drawn_text_height(const DrawnText& text) { return text_height(text.font, text.size); }

int drawn_char_advance(const DrawnText& text, uint8_t code) { return char_advance(code, text.font, text.size); }

void draw_glyph_cell(int x, int y, uint8_t code, int color) {
    if (!gfx().active) return;
    const uint8_t* glyph = glyph8x8(code);
    const uint8_t c = mode_color(color);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) set_pixel_at(x + col, y + row, (glyph[row] & (0x80 >> col)) ? c : 0);
    screen_changed();
}

}  // namespace pcsim::detail

namespace pcsim {

using namespace detail;

void outtextxy(int x, int y, const std::string& text) {
    trace_text(x, y, text);
    draw_text(x, y, text);
}

void outtext(const std::string& text) {
    GraphicsState& g = gfx();
    trace_text(g.cp_x, g.cp_y, text);
    draw_text(g.cp_x, g.cp_y, text);
    if (g.direction == HORIZ_DIR && g.h_justify == LEFT_TEXT) g.cp_x += text_length(text);
}

int textwidth(const std::string& text) { return text_length(text); }

int textheight(const std::string& /*text*/) { return text_height(gfx().font, gfx().char_size); }

}  // namespace pcsim
