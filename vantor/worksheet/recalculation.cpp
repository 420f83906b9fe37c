#include "worksheet/recalculation.h"

#include "pcsim/graphics.h"

#include "core/column_rules.h"
#include "core/state.h"
#include "core/worksheet_rows.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "worksheet/sheet_draw.h"

namespace vantor {

using experiments::ArrayRecalc;
using experiments::filled_values;
using experiments::RunSummary;
using experiments::summarize_array_runs;
using experiments::summarize_run;
namespace {

double cell_value(int row, int col) { return sheet.cells[row][col].value; }

void store(int row, int col, double value) { sheet.cells[row][col] = Cell{value, 1}; }

// The replicate cells first..last of every run: their values, none where a cell is empty.
std::vector<Replicates> replicate_table(int first, int last) {
    std::vector<Replicates> runs;
    for (int r = 1; r <= design.run_count; ++r) {
        Replicates& run = runs.emplace_back();
        for (int c = first; c <= last; ++c)
            run.push_back(sheet.cells[r][c].filled ? std::optional<double>(cell_value(r, c)) : std::nullopt);
    }
    return runs;
}

// The replicate cells first..last of every run, copied into the caller's buffers (room for
// kSheetRows x kSheetCols cells).
experiments::ReplicateGrid replicate_grid(int first, int last, double* values, bool* filled) {
    const int runs = std::clamp<int>(design.run_count, 0, kSheetRows);
    const int per_run = std::clamp(last - first + 1, 0, kSheetCols);
    for (int r = 1; r <= runs; ++r)
        for (int j = 0; j < per_run; ++j) {
            const Cell& cell = sheet.cells[r][first + j];
            values[(r - 1) * per_run + j] = cell.value;
            filled[(r - 1) * per_run + j] = cell.filled;
        }
    return experiments::ReplicateGrid{values, filled, runs, per_run};
}

}  // namespace

bool responses_complete(int type) {
    for (int r = 1; r <= design.run_count; ++r)
        for (int c = design.first_rep_col[type]; c <= design.last_rep_col[type]; ++c)
            if (!sheet.cells[r][c].filled) return false;
    return true;
}

void recalc_array() {
    Design& d = design;
    const int t = d.current_type;
    if (t < 1 || t > d.type_count) return;
    const int f = d.first_rep_col[t];
    const int n = d.last_rep_col[t] - f + 1;
    const std::optional<SnMode> ratio = d.factorial_variant ? std::nullopt : std::optional<SnMode>(d.sn_mode);
    // Kept between calls so a recalculation allocates nothing.
    static double values[kSheetRows * kSheetCols];
    static bool filled[kSheetRows * kSheetCols];
    RunSummary runs[kSheetRows];
    std::optional<double> grand_mean;
    const ArrayRecalc status =
        summarize_array_runs(replicate_grid(f, d.last_rep_col[t], values, filled), ratio, runs, grand_mean);
    if (status == ArrayRecalc::ResponsesMissing) {
        bell();
        pcsim::outtextxy(kMessageX, kMessageY, "Must complete entry of responses! <any key to cont...>");
        read_key();
        clear_message();
        d.recalc_pending = true;
        return;
    }
    if (n < 1 || n > kSheetCols) return;
    for (int i = 1; i <= d.run_count; ++i) {
        const RunSummary& run = runs[i - 1];
        if (run.mean) store(i, d.bar_col[t], *run.mean);
        if (run.sd) store(i, d.sd_col[t], *run.sd);
        if (run.sn) store(i, d.sn_col[t], *run.sn);
    }
    // The effect tables take logarithms of the standard deviations.
    for (int i = 1; i <= d.run_count; ++i)
        if (sheet.cells[i][d.sd_col[t]].value == 0) sheet.cells[i][d.sd_col[t]].value = kTiny;
    if (grand_mean) store(worksheet_rows().grand_mean_row(), d.bar_col[t], *grand_mean);
    d.recalc_pending = false;
}

void recalc_ccd() {
    Design& d = design;
    d.recalc_pending = false;
    const std::vector<Replicates> runs = replicate_table(d.first_rep_col[1], d.last_rep_col[1]);
    for (int i = 1; i <= d.run_count; ++i) {
        const RunSummary run = summarize_run(filled_values(runs[i - 1]), std::nullopt);
        store(i, d.bar_col[1], run.mean.value_or(0));
        store(i, d.sd_col[1], run.sd.value_or(0));
    }
}

namespace {

// How the cells of a factor column translate back to coded levels: the low value and the
// distance from low to high.
struct LevelScale {
    bool has_levels;
    double low;
    double step;
};

LevelScale level_scale(int c) {
    const int runs = std::min<int>(design.run_count, kMaxRuns);
    LevelScale s{sheet.cells[1][c].filled != 0, cell_value(1, c), 0};
    if (!s.has_levels) return s;
    for (int r = 1; r <= runs; ++r)
        if (design.coded[r][c] == -1) {
            s.low = cell_value(r, c);
            break;
        }
    for (int r = 2; r <= runs; ++r)
        if (cell_value(r, c) != s.low) {
            s.step = cell_value(r, c) - s.low;
            break;
        }
    if (s.step == 0) s.step = kTiny;
    return s;
}

// The coded level of every array column at the settings of one worksheet row. In the
// prediction row a column marked as outside the model has no setting of its own: it counts
// as its centre (coded 0) wherever an interaction of the model takes it into its product.
void coded_levels(int row, const LevelScale* scale, double* x) {
    const int k = std::min<int>(design.array_cols, kMaxArrayCols);
    const bool settings_row = row == prediction_row();
    for (int c = 1; c <= k; ++c) {
        x[c] = 0;
        if (settings_row && cell_value(row, c) == kNotInModel) continue;
        if (scale[c].has_levels) x[c] = (cell_value(row, c) - scale[c].low) / scale[c].step * 2 - 1;
    }
    // Interaction columns in the model: the product of the basic columns 1, 2, 4 and 8
    // whose bits make up the column number, at the settings of those columns whether or not
    // they are in the model themselves.
    for (int c = 3; c <= k; ++c) {
        if (scale[c].has_levels || !design.pred_terms[c].in_model || (c & (c - 1)) == 0) continue;
        double product = 1;
        for (int b = 1; b <= 8; b <<= 1)
            if (c & b) product *= b <= k ? x[b] : 0;
        x[c] = product;
    }
}

double prediction(double grand_mean, const double* x) {
    double p = grand_mean;
    for (int c = 1; c <= std::min<int>(design.array_cols, kMaxArrayCols); ++c)
        if (design.pred_terms[c].in_model) p += design.pred_terms[c].coef * x[c];
    return p;
}

}  // namespace

double centre_setting(int col) {
    const LevelScale s = level_scale(col);
    return s.low + s.step / 2;
}

void predict() {
    const Design& d = design;
    const int t = d.current_type;
    // Only an array design has a prediction equation.
    if (!is_array_family() || t < 1 || t > d.type_count) return;
    const int runs = std::min<int>(d.run_count, kMaxRuns);
    const int k = std::min<int>(d.array_cols, kMaxArrayCols);
    LevelScale scale[kMaxArrayCols + 1] = {};
    for (int c = 1; c <= k; ++c) scale[c] = level_scale(c);
    const WorksheetRows rows = worksheet_rows();
    const double grand_mean = cell_value(rows.grand_mean_row(), d.bar_col[t]);
    double x[kMaxArrayCols + 1];
    for (int i = 1; i <= runs; ++i) {
        coded_levels(i, scale, x);
        store(i, d.prd_col[t], prediction(grand_mean, x));
    }
    coded_levels(rows.prediction_row(), scale, x);
    store(rows.prediction_row(), k + 1, prediction(grand_mean, x));
}

void mark_recalc_pending() {
    design.recalc_pending = true;
    show_recalc_marker();
}

void note_cell_change(bool prediction_cell) {
    if (!prediction_cell) design.pred_ready = false;
    mark_recalc_pending();
}

void recalculate() {
    design.recalc_pending = false;
    switch (design.family) {
        case DesignFamily::Array: recalc_array(); break;
        case DesignFamily::CentralComposite: recalc_ccd(); break;
        case DesignFamily::Custom: recompute_column_rules(); break;
    }
    if (design.pred_ready) predict();
}

void recalculation_key() {
    recalculate();
    redraw_sheet(Redraw::Everything);
    draw_cursor_box();
    // A refused recalculation is still pending.
    if (design.recalc_pending)
        show_recalc_marker();
    else
        clear_recalc_marker();
}

}  // namespace vantor
