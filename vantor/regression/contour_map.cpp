/*
 * Draws contours without tracing lines: the model is evaluated on a grid over the coded square
 * from -1 to 1, and a cross marks each point whose value is close enough to one of five levels.
 * The tolerance comes from the response range in PlotSetup, and the level number doubles as the
 * drawing colour and the legend entry. The level digits are drawn last, over the finished crosses.
 */
#include "regression/contour_map.h"

#include "pcsim/graphics.h"

#include "core/text_format.h"
#include "regression/model_settings.h"
#include "regression/plot_model.h"
#include "regression/regression_model.h"
#include "ui/screen.h"
#include "ui/small_digit.h"

namespace vantor {
namespace {

// The plot is 364 by 155 pixels, so 181 and 74 steps put points about 2 pixels apart, and
// neighbouring 3-pixel crosses join up.
constexpr int kColumns = 182;  // Ua steps across the plot
constexpr int kRows = 75;      // Ub steps up the plot

void draw_cross(int x, int y) {
    pcsim::line(x - 1, y - 1, x + 1, y + 1);
    pcsim::line(x - 1, y + 1, x + 1, y - 1);
}

void draw_frame_and_legend(const PlotSetup& s) {
    clear_rect(1, 1, 638, 198);
    pcsim::setcolor(pcsim::LIGHTGRAY);
    if (regression_model.response_kind == ResponseKind::Deviation)
        pcsim::outtextxy(100, 14, "Contours of Constant Std Dev Values");
    else
        pcsim::outtextxy(95, 14, "Contours of Constant Response Values");
    pcsim::outtextxy(4, 181, fit_real(s.low2, 6));
    pcsim::outtextxy(4, 101, fit_real(s.low2 + s.range2 / 2, 6));
    pcsim::outtextxy(4, 24, fit_real(s.hi2, 6));
    pcsim::line(57, 97, 60, 97);
    pcsim::outtextxy(27, 83, std::string(1, s.letter2));
    draw_factor1_axis(s);
    draw_legend_frame(std::string(1, response_letter()) + " Values");
    draw_other_settings();
    for (int k = 1; k <= 5; ++k) {
        pcsim::setcolor(k);
        pcsim::outtextxy(462, 81 - 10 * k, digit_text(k) + " " + fit_real(s.levels[k], 6));
        for (int n = 1; n <= 33; ++n) draw_cross(535 + 2 * n, 77 - 10 * k);
    }
}

}  // namespace

// A range from 10 to 60 gives 50 / 5000 = 0.01, or 1 percent of the level.
double contour_tolerance(double ymin, double ymax) { return std::clamp(std::fabs(ymax - ymin) / 5000, 0.001, 0.05); }

int contour_level(double y, const double levels[6], double tolerance) {
    for (int k = 1; k <= 5; ++k) {
        // The distance is relative, so a level of 0 would divide by zero.
        if (levels[k] == 0) continue;
        if (std::fabs((y - levels[k]) / levels[k]) < tolerance) return k;
    }
    return 0;
}

// Screen rows grow downwards, hence the subtraction: (-1, -1) lands on (60, 175) and (1, 1) on
// (424, 20).
Pixel contour_pixel(double ua, double ub) {
    return Pixel{static_cast<int>(std::lround((ua + 1) / 2 * 364 + 60)),
                 static_cast<int>(std::lround(175 - (ub + 1) / 2 * 155))};
}

// Normally 2 right and 3 up; past column 397 the shift right is dropped, and at row 27 or above
// the digit goes below the point.
Pixel contour_label_place(Pixel p) { return Pixel{p.x - 2 > 395 ? p.x : p.x + 2, p.y - 7 > 20 ? p.y - 3 : p.y + 6}; }

void draw_contour_map(const PlotSetup& s) {
    draw_frame_and_legend(s);
    const double tolerance = contour_tolerance(s.range.ymin, s.range.ymax);
    bool labelled[6] = {};
    Pixel label[6] = {};
    for (int i = 1; i <= kColumns; ++i) {
        const double ua = -1 + (i - 1) * 2.0 / (kColumns - 1);
        for (int j = 1; j <= kRows; ++j) {
            const double ub = -1 + (j - 1) * 2.0 / (kRows - 1);
            const int k = contour_level(eval_reduced(s.model, ua, ub), s.levels, tolerance);
            if (k == 0) continue;
            const Pixel p = contour_pixel(ua, ub);
            pcsim::setcolor(k);
            draw_cross(p.x, p.y);
            // The scan runs left to right and upwards, so a level is labelled at its leftmost
            // column, at the lowest match there.
            if (!labelled[k]) {
                labelled[k] = true;
                label[k] = contour_label_place(p);
            }
        }
    }
    pcsim::setcolor(pcsim::WHITE);
    for (int k = 1; k <= 5; ++k)
        if (labelled[k]) small_digit(k, label[k].x, label[k].y);
}

}  // namespace vantor
