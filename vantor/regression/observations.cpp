/*
 * Collects the responses of one type for a fit and refreshes the run summaries that go with them.
 * count_observations comes first, because the zero-deviation test and the filling of the table
 * rely on its run_used flags. The summaries must be recalculated before deviations are tested or
 * fitted, since both are read from the sheet. Worksheet runs and model rows are numbered
 * separately: run_used goes by run, while obs_count and the table go by used run, without gaps.
 */
#include "regression/observations.h"

#include "core/state.h"
#include "worksheet/recalculation.h"

namespace vantor {
namespace {

// A fit takes one row per run.
static_assert(kSheetRows <= experiments::kMaxFitRows);

int runs() { return std::clamp<int>(design.run_count, 0, kSheetRows); }

bool filled(int row, int col) { return sheet.cells[row][col].filled; }

// Mean and deviation of the responses a run has; the cells of a run without any emptied.
void recalc_runs_with_responses(int type) {
    const Design& d = design;
    for (int r = 1; r <= runs(); ++r) {
        std::vector<double> values;
        for (int c = d.first_rep_col[type]; c <= d.last_rep_col[type]; ++c)
            if (filled(r, c)) values.push_back(sheet.cells[r][c].value);
        const experiments::RunSummary run = experiments::summarize_run(values, std::nullopt);
        // Emptying the cells keeps a mean or deviation from an earlier calculation from standing
        // beside a run that has no responses now.
        if (!run.mean) {
            sheet.cells[r][d.bar_col[type]] = Cell{0, false};
            if (d.replicates[type] > 1) sheet.cells[r][d.sd_col[type]] = Cell{0, false};
            continue;
        }
        sheet.cells[r][d.bar_col[type]] = Cell{*run.mean, true};
        if (d.replicates[type] <= 1) continue;
        // A deviation that is absent counts as 0 and is therefore stored as kTiny, like a true
        // zero.
        const double sd = run.sd.value_or(0);
        // As after every recalculation of an array design: the effect tables take logarithms.
        sheet.cells[r][d.sd_col[type]] = Cell{sd == 0 ? kTiny : sd, true};
    }
}

}  // namespace

int count_observations(int type, RegressionModel& model) {
    int total = 0;
    model.used_runs = 0;
    // Clears the flags up to kSheetRows, beyond the runs of the design, so none is left over from
    // an earlier use of the model.
    for (int r = 1; r <= kSheetRows; ++r) model.run_used[r] = false;
    for (int r = 1; r <= runs(); ++r) {
        int k = 0;
        for (int c = design.first_rep_col[type]; c <= design.last_rep_col[type]; ++c) k += filled(r, c);
        if (k == 0) continue;
        model.run_used[r] = true;
        // If runs 1, 2 and 3 have 3, 0 and 2 responses, obs_count[1] is 3, obs_count[2] is 2,
        // used_runs is 2 and the total is 5.
        model.obs_count[++model.used_runs] = static_cast<uint8_t>(k);
        total += k;
    }
    return total;
}

void recalculate_for_regression(int type) {
    switch (design.family) {
        case DesignFamily::CentralComposite: recalc_ccd(); break;
        case DesignFamily::Array:
            if (responses_complete(type)) {
                recalc_array();
                if (design.pred_ready) predict();
            } else {
                recalc_runs_with_responses(type);
            }
            break;
        case DesignFamily::Custom: break;  // no runs and no summary columns: its fits read the columns as they stand
    }
}

bool all_deviations_zero(int type, const RegressionModel& model) {
    // Compares with kTiny rather than 0 because a zero deviation may be stored as kTiny.
    for (int r = 1; r <= runs(); ++r)
        if (model.run_used[r] && sheet.cells[r][design.sd_col[type]].value > kTiny) return false;
    return true;
}

void fill_observations(int type, RegressionModel& model, ObservationTable& y) {
    const bool deviations = model.response_kind == ResponseKind::Deviation;
    y.rows = 0;
    for (int r = 1; r <= runs(); ++r) {
        if (!model.run_used[r]) continue;
        // Runs are taken in the same order and with the same skips as in count_observations, so
        // row k here belongs to obs_count[k].
        std::vector<double>& row = y.y[++y.rows];
        row.clear();
        if (deviations) {
            row.push_back(sheet.cells[r][design.sd_col[type]].value);
            // The single deviation replaces the replicates as the run's observation, so the
            // replicate count stored earlier no longer applies.
            model.obs_count[y.rows] = 1;
            continue;
        }
        for (int c = design.first_rep_col[type]; c <= design.last_rep_col[type]; ++c)
            if (filled(r, c)) row.push_back(sheet.cells[r][c].value);
    }
}

}  // namespace vantor
