/*
 * Plots the model's response against factor 1 in actual units, one curve for each of five evenly
 * spaced settings of factor 2. The curves are computed pixel by pixel, and the row of the last
 * pixel places the curve's number at its right end.
 */
#include "regression/model_interaction_plot.h"

#include "pcsim/graphics.h"

#include "core/text_format.h"
#include "regression/model_settings.h"
#include "regression/plot_model.h"
#include "regression/regression_model.h"
#include "ui/screen.h"
#include "ui/small_digit.h"

namespace vantor {

void draw_model_interaction_plot(const PlotSetup& s) {
    const double ymin = s.range.ymin, ymax = s.range.ymax;
    clear_rect(1, 1, 638, 198);
    pcsim::setcolor(pcsim::LIGHTGRAY);
    if (regression_model.response_kind == ResponseKind::Deviation)
        pcsim::outtextxy(98, 14, "Standard Deviation Interaction Plot");
    else
        pcsim::outtextxy(144, 14, "Factor Interaction Plot");
    pcsim::outtextxy(27, 83, std::string(1, response_letter()));
    draw_factor1_axis(s);
    draw_legend_frame(std::string(1, s.letter2) + " Values");
    pcsim::outtextxy(4, 181, fit_real(s.levels[1], 6));
    pcsim::outtextxy(4, 142, fit_real(s.levels[2], 6));
    pcsim::outtextxy(4, 103, fit_real(s.levels[3], 6));
    pcsim::outtextxy(4, 64, fit_real(s.levels[4], 6));
    pcsim::outtextxy(4, 24, fit_real(s.levels[5], 6));
    for (int y : {137, 98, 59}) pcsim::line(57, y, 60, y);
    draw_other_settings();
    const double ry = ymax - ymin == 0 ? 1.0E-7 : ymax - ymin;
    for (int k = 1; k <= 5; ++k) {
        const int color = k + 5;
        // With low2 10 and range2 8 the curves stand for 10, 12, 14, 16 and 18.
        const double x2 = s.low2 + (k - 1) * s.range2 / 4;
        pcsim::setcolor(color);
        pcsim::outtextxy(462, 81 - 10 * k, digit_text(k) + " " + fit_real(x2, 6));
        pcsim::line(536, 77 - 10 * k, 604, 77 - 10 * k);
        int last_y = 175;
        // 365 pixels make 364 steps, so columns 60 and 424 fall exactly on the two ends of factor
        // 1.
        for (int i = 1; i <= 365; ++i) {
            const double x1 = s.low1 + (i - 1) * s.range1 / 364;
            last_y = plot_row(eval_actual(s.factors, x1, x2), ymin, ry);
            pcsim::putpixel(i + 59, last_y, color);
        }
        pcsim::setcolor(pcsim::WHITE);
        // Each digit sits 2 pixels further right than the last, so curves that end close together
        // stay easier to tell apart.
        small_digit(k, 427 + 2 * k, last_y + 2);
    }
}

}  // namespace vantor
