#include "regression/plot_frame.h"

#include "pcsim/graphics.h"

#include "core/state.h"
#include "core/text_format.h"
#include "regression/model_settings.h"
#include "regression/predictor_state.h"
#include "regression/regression_model.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace vantor {
namespace {

constexpr double kFlatRange = 1.0E-7;

double range_of(double low, double hi) { return hi - low == 0 ? kFlatRange : hi - low; }

char first_letter(int q) { return term_name(q).empty() ? ' ' : term_name(q)[0]; }

}  // namespace

bool start_plots(PlotSetup& s) {
    s.factors = plot_factors();
    if (s.factors.second == 0) {
        // The bell alone: a line end on the console would move its cursor down, and at the
        // last row the console scrolls, which redraws it over the graphics screen.
        bell();
        draw_text(4, 197, pcsim::LIGHTGRAY,
                  "Must have selected 2 coutour plot factors with C in m column. Any key to cont..");
        read_key();
        clear_rect(4, 189, 638, 197);
        read_key();
        return false;
    }
    s.model = reduce_model(s.factors);
    s.range = response_range(s.model);
    const EffectRow& a = predictor.rows[s.factors.first];
    const EffectRow& b = predictor.rows[s.factors.second];
    s.low1 = a.low;
    s.hi1 = a.hi;
    s.range1 = range_of(a.low, a.hi);
    s.low2 = b.low;
    s.hi2 = b.hi;
    s.range2 = range_of(b.low, b.hi);
    s.letter1 = first_letter(s.factors.first);
    s.letter2 = first_letter(s.factors.second);
    for (int k = 1; k <= 5; ++k) s.levels[k] = s.range.ymin + (k - 1) * (s.range.ymax - s.range.ymin) / 4;
    return true;
}

void draw_factor1_axis(const PlotSetup& s) {
    pcsim::outtextxy(60, 192, fit_real(s.low1, 6));
    pcsim::outtextxy(218, 192, fit_real(s.low1 + s.range1 / 2, 6));
    pcsim::outtextxy(377, 192, fit_real(s.hi1, 6));
    pcsim::line(242, 175, 242, 177);
    pcsim::outtextxy(320, 192, std::string(1, s.letter1));
    pcsim::rectangle(60, 20, 425, 175);
}

void draw_legend_frame(const std::string& heading) {
    pcsim::rectangle(458, 20, 606, 71);
    pcsim::outtextxy(500, 14, heading);
}

void draw_other_settings() {
    pcsim::setcolor(pcsim::WHITE);
    int n = 0;
    for (int q = 2; q <= regression_model.term_count && q <= kMaxTerms; ++q) {
        const EffectRow& e = predictor.rows[q];
        if (!is_main_effect(q) || e.m != kInModel) continue;
        ++n;
        // The name as the predictor's rows show it, five characters at most, so the second
        // column of settings stays on the screen.
        const std::string text = term_name(q).substr(0, 5) + " " + fit_real(e.exp, 6);
        if (n <= 12)
            pcsim::outtextxy(462, 75 + 10 * n, text);
        else
            pcsim::outtextxy(534, 10 * n - 45, text);
    }
}

int plot_row(double y, double ymin, double ry) {
    const double row = 175 - (y - ymin) / ry * 155;
    if (!std::isfinite(row)) return 175;
    return static_cast<int>(std::lround(std::clamp(row, -1000.0, 1000.0)));
}

}  // namespace vantor
