#include "capability_plot.h"

#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "capability_figures.h"

namespace tolmeric {

CapabilityPlot plot;

namespace {

constexpr int kLabelGap = 4;  // from the base line to the top of the limit labels
constexpr int kCentreTick = 5;
constexpr int kFigureX = 5;
constexpr int kFigureLeading = 3;

// The screen row of the curve for density d, kept within a band a few screens high around
// the screen: a point beyond it is off the screen either way, and a line towards it still
// crosses the screen where the true line would.
int curve_row(double d) {
    const double row = plot.y_base + double(plot.y_top - plot.y_base) * d / plot.peak;
    const double rows = pcsim::getmaxy() + 1.0;
    const double lowest = -2 * rows, highest = 3 * rows;
    if (!(row > lowest)) return static_cast<int>(lowest);
    if (row > highest) return static_cast<int>(highest);
    return static_cast<int>(row);  // truncated towards zero
}

void draw_limit_marks() {
    pcsim::setlinestyle(pcsim::SOLID_LINE, 0, pcsim::NORM_WIDTH);
    pcsim::settextjustify(pcsim::CENTER_TEXT, pcsim::TOP_TEXT);
    const int base = plot.y_base + 1;
    const int centre = plot.width / 2;
    pcsim::line(plot.x_lsl, base, plot.x_lsl, 0);
    pcsim::line(plot.x_usl, base, plot.x_usl, 0);
    pcsim::line(centre, base, centre, plot.y_base - kCentreTick);
    pcsim::outtextxy(plot.x_lsl, plot.y_base + kLabelGap, "LSL");
    pcsim::outtextxy(plot.x_usl, plot.y_base + kLabelGap, "USL");
    pcsim::outtextxy(centre, plot.y_base + kLabelGap, "CENTER");
}

// One point per pixel column. The last column (x_right) is drawn too: without it the area
// under the curve would open into the area above it at the right edge of the screen, and the
// shading of the upper tail would run over the whole screen beyond the limit.
void draw_curve(float mean, float sd) {
    const double step = double(plot.x_right - plot.x_left) / plot.width;
    int previous = 0;
    for (int i = 0; i <= plot.width; ++i) {
        const double x = plot.x_left + i * step;
        const double u = (x - mean) / sd;
        const int row = curve_row(std::exp(-0.5 * u * u) / (2.0 * sd));
        if (i == 0) previous = row;
        pcsim::putpixel(i, row, plot.foreground);
        if (std::abs(row - previous) > 1) pcsim::line(i - 1, previous, i, row);
        previous = row;
    }
}

// Fills the areas under the curve outside the limits, then cuts the limit lines back to the
// lower half of the screen.
void shade_tails() {
    pcsim::floodfill(plot.x_lsl - 1, plot.y_base, plot.foreground);
    pcsim::floodfill(plot.x_usl + 1, plot.y_base, plot.foreground);
    const int middle = pcsim::getmaxy() / 2;
    pcsim::setcolor(plot.background);
    pcsim::line(plot.x_lsl, middle, plot.x_lsl, 0);
    pcsim::line(plot.x_usl, middle, plot.x_usl, 0);
    pcsim::setcolor(plot.foreground);
}

void show_figures(float mean, float sd) {
    const CapabilityFigures figures = capability_figures(plot.lsl, plot.usl, mean, sd);
    plot.zmin = figures.zmin;
    plot.cpk = figures.cpk;
    plot.dpm = figures.dpm;
    pcsim::settextjustify(pcsim::LEFT_TEXT, pcsim::CENTER_TEXT);
    const std::vector<std::string> lines = figure_lines(plot.lsl, plot.usl, mean, sd, figures);
    const int leading = pcsim::textheight("M") + kFigureLeading;
    for (size_t k = 0; k < lines.size(); ++k) pcsim::outtextxy(kFigureX, static_cast<int>(k + 1) * leading, lines[k]);
}

}  // namespace

void reset_plot() { plot = CapabilityPlot{}; }

void set_geometry() {
    plot.width = static_cast<int16_t>(pcsim::getmaxx());
    plot.y_top = static_cast<int16_t>(pcsim::getmaxy() / 30);
    plot.y_base = static_cast<int16_t>((pcsim::getmaxy() * 3) / 4);
    plot.x_lsl = static_cast<int16_t>(plot.width / 2 - plot.width / 4);
    plot.x_usl = static_cast<int16_t>(plot.width / 2 + plot.width / 4);
}

void set_limits(float lsl, float usl) {
    if (lsl > usl) std::swap(lsl, usl);
    plot.lsl = lsl;
    plot.usl = usl;
    const float span = usl - lsl;
    plot.x_left = lsl - span * 0.5f;
    plot.x_right = usl + span * 0.5f;
    // Full height is the peak of a curve whose deviation is a twentieth of the span.
    const double s0 = 0.1 * span / 2;
    plot.peak = static_cast<float>(1 / (2 * s0));
}

void draw_plot(float mean, float sd) {
    plot.mean = mean;
    plot.sd = sd;
    pcsim::cleardevice();
    pcsim::setcolor(plot.foreground);
    const bool numeric = plot.numeric == 'Y';
    if (numeric) draw_limit_marks();
    pcsim::line(0, plot.y_base + 1, plot.width, plot.y_base + 1);
    draw_curve(mean, sd);
    if (!numeric) {
        read_whole_key();
        return;
    }
    shade_tails();
    show_figures(mean, sd);
}

int read_whole_key() {
    const int key = pcsim::getch();
    if (key == 0) pcsim::getch();
    return key;
}

}  // namespace tolmeric
