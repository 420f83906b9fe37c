/*
 * Gathers pieces into subgroups of four and, as a subgroup closes, scrolls the strip charts and
 * joins the new point to the previous one. The running totals and previous points live in
 * factory.subgroup, and the caller adds a piece there before counting it. Both empty strips must
 * be kept before the first scroll.
 */
#include "charts.h"

#include "pcsim/graphics.h"

#include "factory_state.h"
#include "screen_tools.h"
#include "thickness.h"

namespace ostrane {

namespace {

constexpr int kTop = 164, kBase = 196;
// Must match the kept strips: 306 - 287 and 399 - 380 are both 19.
constexpr int kScroll = 19;
constexpr int kPiecesPerSubgroup = 4;

// Moves a chart's inside left by 19 pixels, puts the empty strip back at its right end
// and draws the new segment there.
void scroll_and_draw(int left, int right, const std::vector<uint8_t>& strip, int from_pixels, int to_pixels) {
    // Copied before anything is overwritten; on the X-bar chart, column 77 lands on 58.
    const std::vector<uint8_t> moved = keep_image(left + kScroll, kTop, right, kBase);
    put_kept(moved, left, kTop);
    put_kept(strip, right - kScroll, kTop);
    pcsim::line(right - kScroll, kBase - from_pixels, right, kBase - to_pixels);
}

void draw_xbar_segment(double xbar) {
    scroll_and_draw(58, 306, factory.saved.xbar_strip, chart_pixels(factory.subgroup.previous_xbar - kThinnest),
                    chart_pixels(xbar - kThinnest));
}

void draw_r_segment(double range) {
    scroll_and_draw(380, 628, factory.saved.r_strip, chart_pixels(factory.subgroup.previous_r), chart_pixels(range));
}

}  // namespace

void keep_xbar_strip() { factory.saved.xbar_strip = keep_image(287, kTop, 306, kBase); }

void draw_r_base() {
    clear_bar(320, 192, 632, 192);
    pcsim::putpixel(379, 192, pcsim::BLACK);
    pcsim::putpixel(629, 192, pcsim::BLACK);
    pcsim::line(360, kBase, 629, kBase);
    // Kept after the base line is drawn, so each restored strip brings its piece of that line.
    factory.saved.r_strip = keep_image(380, kTop, 399, kBase);
}

// The first subgroup only supplies a mean, the second draws a mean segment and supplies a range,
// and from the third both charts advance.
void count_piece() {
    Subgroup& g = factory.subgroup;
    ++g.count;
    if (g.count < kPiecesPerSubgroup) return;
    g.count = 0;
    const double xbar = g.sum / kPiecesPerSubgroup;
    if (g.first_subgroup) {
        g.first_subgroup = false;
        g.previous_xbar = xbar;
    } else if (g.second_subgroup) {
        g.second_subgroup = false;
        g.previous_r = g.largest - g.smallest;
        draw_xbar_segment(xbar);
    } else {
        const double range = g.largest - g.smallest;
        draw_r_segment(range);
        g.previous_r = range;
        draw_xbar_segment(xbar);
    }
    // Set after drawing, which still needs the old mean.
    g.previous_xbar = xbar;
    g.sum = 0;
    // Starting values that a thickness between -1 and 1 replaces at once.
    g.largest = -1;
    g.smallest = 1;
}

}  // namespace ostrane
