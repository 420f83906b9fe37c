/*
 * Maps data values to pixels in the right half of the screen and draws the axes the graphs stand
 * on. A caller gets an AxisRange for each direction, draws the frame with it, then passes the same
 * ranges to plot_x and plot_y so that its points agree with the printed scales. Nothing is kept
 * between calls, and drawing the frame clears the area, so it has to come before the points.
 */
#include "custom/graph_frame.h"

#include "pcsim/graphics.h"

#include "analysis/graph_plot.h"
#include "core/text_format.h"
#include "ui/screen.h"

namespace vantor {

AxisRange range_of(const std::vector<double>& values) {
    if (values.empty()) return AxisRange{0, 0};
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return AxisRange{*low, *high};
}

int plot_x(double v, const AxisRange& x) {
    double range = x.max - x.min;
    // A single repeated value leaves no range to divide by; the tiny one puts that value at
    // kPlotLeft.
    if (range == 0) range = 1.0e-7;
    const double px = kPlotLeft + (v - x.min) * (kPlotRight - kPlotLeft) / range;
    if (!std::isfinite(px)) return kPlotLeft;
    // Values beyond the axis stay inside the right half; halfway along it gives 366 + 132 = 498.
    return static_cast<int>(std::lround(std::clamp(px, 320.0, 638.0)));
}

int plot_y(double v, const AxisRange& y) { return plot_y(v, y.min, y.max, kPlotBase, kPlotBase - kPlotTop); }

namespace {

constexpr int kAxisX = 361;
constexpr int kAxisY = 150;
constexpr int kScaleY = 159;

std::string x_scale_text(double v, bool rows) {
    if (rows) return std::to_string(static_cast<long>(std::lround(v)));
    std::string s = scale_text(v);
    // Leading blanks would count in the width by which the caller centres the text.
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

}  // namespace

void draw_graph_frame(const std::string& title, const AxisRange& x, bool x_rows, const std::string& x_name,
                      const AxisRange& y, const std::string& y_name) {
    clear_rect(320, 1, 638, 177);
    draw_text(326, 10, pcsim::LIGHTCYAN, title);
    pcsim::line(kAxisX, 14, kAxisX, kAxisY);
    pcsim::line(kAxisX, kAxisY, 634, kAxisY);
    pcsim::setcolor(pcsim::LIGHTGRAY);
    pcsim::outtextxy(321, kPlotTop + 4, scale_text(y.max));
    pcsim::outtextxy(321, kPlotBase + 4, scale_text(y.min));
    draw_label_down(321, 74, y_name);
    // Rows are labelled at the first and last whole row the axis takes in (a bar graph's axis
    // runs half a row beyond them), values at the ends.
    const double first = x_rows ? std::ceil(x.min) : x.min, last = x_rows ? std::floor(x.max) : x.max;
    const std::string low = x_scale_text(first, x_rows), high = x_scale_text(last, x_rows);
    pcsim::outtextxy(plot_x(first, x) - 4 * static_cast<int>(low.size()), kScaleY, low);
    const int high_width = 8 * static_cast<int>(high.size());
    // Centred under its value unless that would run past 637: six characters at pixel 630 start at
    // 589, not 606.
    pcsim::outtextxy(std::min(plot_x(last, x) - high_width / 2, 637 - high_width), kScaleY, high);
    const std::string name = x_name.substr(0, 12);
    pcsim::outtextxy((kPlotLeft + kPlotRight) / 2 - 4 * static_cast<int>(name.size()), kScaleY, name);
}

void draw_point_mark(int x, int y) {
    pcsim::line(x - 2, y, x + 2, y);
    pcsim::line(x, y - 2, x, y + 2);
}

}  // namespace vantor
