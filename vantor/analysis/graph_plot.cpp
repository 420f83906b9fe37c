#include "analysis/graph_plot.h"

#include "pcsim/graphics.h"

#include "core/text_format.h"

namespace vantor {

GraphColumn graph_column(int i, int nc) {
    const int s = 277 / std::max(nc, 1);
    const int h = s / 2;
    const int centre = 358 + h + (i - 1) * s;
    return GraphColumn{centre, centre - h + 6, centre + h + 2};
}

int plot_y(double v, double min, double max, int base, int height) {
    double range = max - min;
    if (range == 0) range = 1.0e-7;
    const double y = base - (v - min) * height / range;
    // Only a value outside its scale (or none at all) could leave the screen; it is kept on
    // it rather than drawn as a line thousands of pixels long.
    if (!std::isfinite(y)) return base;
    return static_cast<int>(std::lround(std::clamp(y, -1.0, 200.0)));
}

void draw_end_mark(int x, int y) { pcsim::line(x, y - 1, x, y + 1); }

void draw_dashed_line(int y) {
    for (int x = 362; x < 639; x += 8) pcsim::line(x, y, x + 2, y);
}

void draw_label_down(int x, int y, const std::string& label) {
    const int n = std::min<int>(static_cast<int>(label.size()), 5);
    for (int i = 0; i < n; ++i) pcsim::outtextxy(x, y + 8 * i, label.substr(static_cast<size_t>(i), 1));
}

std::string scale_text(double v) { return fit_real(v, 5); }

}  // namespace vantor
