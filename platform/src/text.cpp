// Graphics text: the 8 x 8 font scaled by whole numbers, and the small font. Text is drawn
// transparently, only the set pixels of each glyph, in the current colour.
#include <cmath>

#include "font.h"
#include "graphics_core.h"
#include "pcsim/graphics.h"

namespace pcsim::detail {
namespace {

bool small_font() { return gfx().font == SMALL_FONT; }

// The small font is drawn at one pixel per art pixel at size 2, and in proportion otherwise.
double small_scale() { return std::max(gfx().char_size, 2) / 2.0; }

int scaled(int art_pixels) { return static_cast<int>(std::lround(art_pixels * small_scale())); }

int char_advance(uint8_t c) { return small_font() ? scaled(small_glyph(c).width) : 8 * gfx().char_size; }

int text_length(const std::string& text) {
    int w = 0;
    for (unsigned char c : text) w += char_advance(c);
    return w;
}

int text_height() { return small_font() ? scaled(kSmallFontRows) : 8 * gfx().char_size; }

// Sets a glyph pixel given in text coordinates (u along the text, v down across it) for
// the text box whose first corner is (x0, y0).
void text_pixel(int x0, int y0, int u, int v, uint8_t c) {
    if (gfx().direction == VERT_DIR)
        plot(x0 + v, y0 - u, c);  // rotated a quarter turn anticlockwise: reads upwards
    else
        plot(x0 + u, y0 + v, c);
}

void draw_text(int x, int y, const std::string& text) {
    GraphicsState& g = gfx();
    if (!g.active) return;
    const int w = text_length(text), h = text_height();
    // Along the text: left, centre or right of the given point.
    int along = 0;
    if (g.h_justify == CENTER_TEXT) along = w / 2;
    if (g.h_justify == RIGHT_TEXT) along = w;
    // Across: the text's top row relative to the point.
    int across = 0;
    if (g.v_justify == BOTTOM_TEXT) across = h;
    if (g.v_justify == CENTER_TEXT) across = h / 2;
    int x0, y0;
    if (g.direction == VERT_DIR) {
        x0 = x - across;
        y0 = y + along;
    } else {
        x0 = x - along;
        y0 = y - across;
    }
    const uint8_t c = mode_color(g.color);
    int u = 0;
    for (unsigned char ch : text) {
        if (small_font()) {
            const SmallGlyph glyph = small_glyph(ch);
            const double s = small_scale();
            for (int row = 0; row < kSmallFontRows; ++row)
                for (int col = 0; col < glyph.width; ++col) {
                    if (glyph.rows[row][col] != '#') continue;
                    for (int v = int(std::lround(row * s)); v < int(std::lround((row + 1) * s)); ++v)
                        for (int du = int(std::lround(col * s)); du < int(std::lround((col + 1) * s)); ++du)
                            text_pixel(x0, y0, u + du, v, c);
                }
        } else {
            const uint8_t* glyph = glyph8x8(ch);
            const int n = g.char_size;
            for (int row = 0; row < 8; ++row)
                for (int col = 0; col < 8; ++col) {
                    if (!(glyph[row] & (0x80 >> col))) continue;
                    for (int dv = 0; dv < n; ++dv)
                        for (int du = 0; du < n; ++du) text_pixel(x0, y0, u + col * n + du, row * n + dv, c);
                }
        }
        u += char_advance(ch);
    }
    screen_changed();
}

void trace_text(int x, int y, const std::string& text) {
    Trace& trace = machine().trace;
    if (!trace.enabled() || !gfx().active) return;
    trace.line("text " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(gfx().color) + " " +
               Trace::quote(text));
}

}  // namespace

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

int textheight(const std::string& /*text*/) { return text_height(); }

}  // namespace pcsim
