#include "analysis/pareto_selection.h"

#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "analysis/pareto_chart.h"
#include "core/state.h"
#include "core/text_format.h"
#include "core/worksheet_rows.h"
#include "experiments/two_level_array.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "worksheet/recalculation.h"
#include "worksheet/sheet_draw.h"

namespace vantor {

double line_threshold(int pos, double vmax) { return pos == 1 ? 0 : (pos - 0.49) / 96 * vmax; }

namespace {

constexpr int kLineX = 434;
constexpr int kLastPos = 95;

void set_pred_cell(int col, double value) { sheet.cells[prediction_row()][col] = Cell{value, true}; }

// The product columns of the standard two-level numbering (3 = 1 x 2, ..., 15 = 1 x 2 x 4 x 8)
// and the basic columns 1, 2, 4, 8 they are made of.
bool is_product_column(int c) { return c >= 3 && c <= 15 && (c & (c - 1)) != 0; }

// The value of the line as the message line shows it: on the F scale, or as half an effect.
double shown_value(const EffectRanking& ranking, int pos) {
    const double t = line_threshold(pos, ranking.vmax);
    return ranking.mode == ChartMode::FRatio ? t : t / 2;
}

void draw_instructions(const EffectRanking& ranking) {
    pcsim::setcolor(pcsim::LIGHTGRAY);
    pcsim::outtextxy(332, 168, "Use    &    to select the significant");
    pcsim::outtextxy(332, 178, "factors for the pred. eq, then 'Enter'");
    pcsim::setcolor(pcsim::LIGHTRED);
    clear_message();
    pcsim::outtextxy(kMessageX, kMessageY, "See instructions under graph!");
    // A left arrow in the first gap of the text, a right arrow in the second.
    pcsim::line(364, 163, 380, 163);
    pcsim::line(364, 163, 368, 161);
    pcsim::line(365, 163, 367, 162);
    pcsim::line(364, 163, 368, 165);
    pcsim::line(365, 163, 367, 164);
    pcsim::line(404, 163, 420, 163);
    pcsim::line(420, 163, 416, 161);
    pcsim::line(420, 163, 416, 165);
    pcsim::line(419, 163, 417, 162);
    pcsim::line(419, 163, 417, 164);
    pcsim::setcolor(pcsim::LIGHTGRAY);
    if (ranking.mode == ChartMode::FRatio)
        pcsim::outtextxy(332, 199, "F value of line is =");
    else
        pcsim::outtextxy(316, 199, "D/2 value of line is =");
}

// The line from old_pos to new_pos on every row: the old piece erased (and a bar end it
// covered drawn again), the new one in light blue, and its value on the message line.
void move_line(const EffectRanking& ranking, const int* bar_end, int old_pos, int new_pos) {
    const int old_x = kLineX + old_pos, new_x = kLineX + new_pos;
    for (int p = 1; p <= ranking.count; ++p) {
        const int y = pareto_row_y(p, ranking.count) - 1;
        pcsim::setcolor(pcsim::BLACK);
        pcsim::line(old_x, y - 1, old_x, y - 8);
        if (bar_end[p] == old_x) {
            pcsim::setcolor(pcsim::LIGHTRED);
            pcsim::line(old_x, y, old_x, y - 9);
        }
    }
    pcsim::setcolor(pcsim::LIGHTBLUE);
    for (int p = 1; p <= ranking.count; ++p) {
        const int y = pareto_row_y(p, ranking.count) - 1;
        pcsim::line(new_x, y - 1, new_x, y - 8);
    }
    clear_rect(500, 190, 560, 198);
    pcsim::outtextxy(500, 199, fit_real(shown_value(ranking, new_pos), 7));
}

}  // namespace

void apply_selection(const EffectRanking& ranking, double threshold) {
    Design& d = design;
    for (int i = 1; i <= ranking.count; ++i) {
        const int w = d.first_col + i - 1;
        PredTerm& term = d.pred_terms[i];
        if (charted_value(ranking, i) < threshold) {
            term.in_model = false;
            set_pred_cell(w, kNotInModel);
            continue;
        }
        term = PredTerm{ranking.effect[i] / 2, true};
        if (sheet.cells[1][w].filled) {
            set_pred_cell(w, centre_setting(w));
            continue;
        }
        // An interaction (or unassigned) column: its product of the base factors enters
        // the equation, and so do the base factors themselves, at their centres.
        if (is_product_column(i)) {
            if (experiments::product_sign(d.factorial_variant, i) < 0) term.coef = -ranking.effect[i] / 2;
            for (int k = 1; k <= 8; k <<= 1) {
                if (!(i & k) || k > ranking.count) continue;
                const int kw = d.first_col + k - 1;
                d.pred_terms[k] = PredTerm{ranking.effect[k] / 2, true};
                sheet.cells[prediction_row()][kw].value = centre_setting(kw);
            }
        }
        set_pred_cell(w, kNotInModel);
    }
    d.pred_row_set = true;
}

void select_significant(const EffectRanking& ranking, const int* bar_end) {
    draw_instructions(ranking);
    int pos = 1;
    move_line(ranking, bar_end, pos, pos);
    for (;;) {
        const Key key = read_key();
        if (is_key(key, pcsim::KEY_ENTER)) break;
        int next = pos;
        if (is_scan(key, pcsim::SC_LEFT) && pos > 1) --next;
        if (is_scan(key, pcsim::SC_RIGHT) && pos < kLastPos) ++next;
        if (next == pos) continue;
        move_line(ranking, bar_end, pos, next);
        pos = next;
    }
    apply_selection(ranking, line_threshold(pos, ranking.vmax));
    design.pred_ready = true;
    redraw_sheet(Redraw::Everything);
    clear_rect(332, 158, 638, 177);
    mark_recalc_pending();
}

}  // namespace vantor
