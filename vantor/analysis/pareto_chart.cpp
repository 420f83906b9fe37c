/*
 * Draws the ranked effects as a table with a horizontal bar for each. The frame is drawn first and
 * the rows are then written between its column lines. The rows also give back the right end of
 * every bar, which analyze_effects hands to select_significant for the mean.
 */
#include "analysis/pareto_chart.h"

#include "pcsim/graphics.h"

#include "core/state.h"
#include "core/text_format.h"
#include "design/arrays.h"

namespace vantor {

// The last place is on row 31 and place 1 is lowest: with 7 effects, place 1 is at 157 - 72 = 85
// and place 7 at 85 - 54 = 31.
int pareto_row_y(int place, int count) { return 157 - 9 * (15 - count) - 9 * (place - 1); }

void draw_pareto_frame(AnalysisKind kind) {
    pcsim::setcolor(pcsim::CYAN);
    pcsim::line(320, 20, 638, 20);
    for (int x : {377, 434, 534, 575, 608}) pcsim::line(x, 1, x, 157);
    pcsim::line(320, 157, 638, 157);
    pcsim::setcolor(pcsim::LIGHTGRAY);
    if (kind == AnalysisKind::MeanAnova) {
        pcsim::outtextxy(340, 14, "F");
        pcsim::outtextxy(344, 18, "e");  // a lowered e after the F
    }
    // Delta over two.
    pcsim::line(406, 2, 402, 7);
    pcsim::line(406, 2, 410, 7);
    pcsim::line(402, 7, 410, 7);
    pcsim::line(400, 9, 412, 9);
    pcsim::outtextxy(403, 19, "2");
    pcsim::outtextxy(
        440, 10, kind == AnalysisKind::MeanAnova ? std::string(1, type_letter(design.current_type)) + "bar" : "Ln(S)");
    pcsim::outtextxy(440, 19, "Pareto");
    pcsim::outtextxy(539, 10, "User");
    pcsim::outtextxy(536, 19, "Label");
    pcsim::outtextxy(580, 10, "Des");
    pcsim::outtextxy(577, 19, "Fact");
    pcsim::outtextxy(613, 10, "Col");
    pcsim::outtextxy(621, 19, "#");
}

namespace {

// The design name of column i in the two-level arrays of 4, 8 and 16 runs (by variant);
// for any other design its label.
std::string design_factor_name(int i, const std::string& label) {
    const int n = design.run_count;
    if (n == 4 || n == 8 || n == 16) return initial_label(array_for_runs(n), design.factorial_variant, i);
    return label;
}

int bar_end_of(double v, double vmax) {
    // A value of half vmax gives 48.49, rounded to 48, so x 482; vmax itself ends at 530, short of
    // the frame line at 534. The added 0.49 lets a length of 0.1 still get one pixel.
    const double length = v / vmax * 96 + 0.49;
    if (!std::isfinite(length)) return 434;
    return 434 + static_cast<int>(std::lround(std::clamp(length, 0.0, 96.49)));
}

}  // namespace

void draw_pareto_rows(const EffectRanking& ranking, AnalysisKind kind, int* bar_end) {
    pcsim::setcolor(pcsim::LIGHTGRAY);
    for (int p = 1; p <= ranking.count; ++p) {
        const int i = ranking.order[p];
        const int y = pareto_row_y(p, ranking.count);
        const std::string label = sheet.formats[design.first_col + i - 1].label.substr(0, 5);
        if (kind == AnalysisKind::MeanAnova) pcsim::outtextxy(321, y, fit_real(ranking.f_ratio[i], 7));
        pcsim::outtextxy(378, y, fit_real(ranking.effect[i] / 2, 7));
        pcsim::outtextxy(536, y, label);
        pcsim::outtextxy(577, y, design_factor_name(i, label));
        pcsim::outtextxy(614, y, int_text(i, 2));
        const int bx = bar_end_of(charted_value(ranking, i), ranking.vmax);
        // Indexed by place from 1, not by column, so the array needs count + 1 entries; a bar
        // without length stores 434.
        bar_end[p] = bx;
        if (bx > 434) {
            pcsim::setcolor(pcsim::LIGHTRED);
            // The outline spans y - 10 to y - 1 and rows are 9 apart, so its top edge shares a
            // pixel row with the bottom edge of the next place's bar.
            pcsim::line(435, y - 1, bx, y - 1);
            pcsim::line(bx, y - 1, bx, y - 10);
            pcsim::line(bx, y - 10, 435, y - 10);
            pcsim::setcolor(pcsim::LIGHTGRAY);
        }
    }
}

}  // namespace vantor
