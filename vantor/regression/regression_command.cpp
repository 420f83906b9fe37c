#include "regression/regression_command.h"

#include "core/state.h"
#include "regression/least_squares.h"
#include "regression/model_matrix.h"
#include "regression/model_predictor.h"
#include "regression/observations.h"
#include "regression/regression_model.h"
#include "regression/regression_report.h"
#include "regression/working_tick.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "worksheet/recalculation.h"
#include "worksheet/sheet_draw.h"

namespace vantor {
namespace {

// Mean or standard-deviation model; the run means and deviations brought up to date.
// False when the deviations cannot be regressed (one replicate).
bool choose_response_kind(int type, RegressionModel& model) {
    for (;;) {
        const bool deviations = ask_one_character("Enter Response Type, Mean or SD (M or S): ", 358) == 'S';
        if (deviations && design.replicates[type] <= 1) {
            any_key_message("Can't regress SD with one replicant! Any Key to continue...");
            return false;
        }
        recalculate_for_regression(type);
        working_tick();
        if (deviations && all_deviations_zero(type, model)) {
            any_key_message("All Standard Devs can't be 0... Any Key to Cont...");
            continue;
        }
        model.response_kind = deviations ? ResponseKind::Deviation : ResponseKind::Mean;
        return true;
    }
}

// Central composite worksheets: the fitted value of every run in its prediction column
// (Sprd for the deviation model). Every design: a run without data gets an empty cell there.
void write_fitted_values(int type, const RegressionModel& model) {
    const int col = model.response_kind == ResponseKind::Deviation ? design.sn_col[type] : design.prd_col[type];
    int k = 0;
    for (int r = 1; r <= std::min<int>(design.run_count, kSheetRows); ++r) {
        working_tick();
        if (!model.run_used[r]) {
            sheet.cells[r][col] = Cell{0, false};
            continue;
        }
        ++k;
        if (is_central_composite()) sheet.cells[r][col] = Cell{model.fitted[k], true};
    }
}

// The terms of a central composite model name the columns of its design record. In a model
// of main effects only the columns are the factors themselves: a factor keeps the longer
// design name its term's five characters were cut from, so a design saved afterwards keeps it.
void name_ccd_terms(const RegressionModel& model) {
    const int f = model.squared_terms > 0 ? model.squared_terms : model.term_count - 1;
    for (int q = 2; q <= model.term_count; ++q) {
        ColumnInfo& info = design.col_info[q - 1];
        const std::string& term = model.term_names[q];
        const bool main_effect = q <= f + 1;
        const bool cut_from_it =
            design.main_effects_only && info.name.size() > term.size() && info.name.compare(0, term.size(), term) == 0;
        if (!cut_from_it) info.name = term;
        info.factor = main_effect;
    }
}

}  // namespace

void regression_command() {
    // The model of the last regression stays as it was until this one is complete.
    RegressionModel model{};
    const int type = design.current_type;
    if (type < 1 || type > design.type_count) return;
    if (count_observations(type, model) == 0) {
        bell();
        any_key_message("Need at least one response! <any key to cont...>");
        mark_recalc_pending();
        return;
    }
    working_tick();
    if (model_term_count() > kMaxTerms) {
        any_key_message("Too many terms for regression! Any key to cont...");
        return;
    }
    if (!choose_response_kind(type, model)) return;
    ObservationTable y;
    fill_observations(type, model, y);
    ModelMatrix x;
    build_model_matrix(x, model);
    working_tick();
    fit_regression(x, y, model);
    working_tick();
    write_fitted_values(type, model);
    if (is_central_composite()) name_ccd_terms(model);
    regression_model = model;
    show_regression_report(model);
    if (ask_one_character("Model/Predict? (Y or N):", 214) == 'Y') model_predictor();
    show_worksheet_again();
}

}  // namespace vantor
