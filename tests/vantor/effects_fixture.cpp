/*
 * Builds a worksheet whose run summaries are already in place, by resetting the shared state,
 * describing the design, laying out its columns and filling the cells directly.
 */
#include "effects_fixture.h"

#include "analysis/effect_table.h"
#include "core/sheet_layout.h"
#include "core/state.h"
#include "design/arrays.h"

namespace vantor_test {

const double kRoadBar[8] = {13, 14, 21.5, 18.75, 10.5, 16.5, 24.5, 8.625};
const double kRoadSd[8] = {1.4142135623730951, 1.4142135623730951, 0.7071067811865476, 0.3535533905932738,
                           0.7071067811865476, 0.7071067811865476, 0.7071067811865476, 0.5303300858899106};
// Each ratio is 10 log10(mean² / SD²): run 1 gives 10 log10(169 / 2) = 19.2686.
const double kRoadSn[8] = {19.268567089496923, 19.912260756924947, 29.659069154951915, 34.49092531119419,
                           23.434085938038574, 27.35997884091794,  30.79362164393046,  24.22425676371205};

void summary_design(int item, bool factorial, int replicates, const double* bar, const double* sd, const double* sn) {
    using vantor::design;
    using vantor::sheet;
    // The design, sheet and effect table are globals, so whatever an earlier test left must go
    // first.
    vantor::initialize_state();
    vantor::reset_worksheet();
    vantor::reset_effect_table();
    const vantor::ArraySpec& a = vantor::array_spec(item);
    design.array_cols = a.cols;
    design.run_count = a.runs;
    design.level_count = a.levels;
    design.factorial_variant = factorial;
    design.type_count = 1;
    design.current_type = 1;
    design.replicates[1] = static_cast<int16_t>(replicates);
    // Must follow the type and replicate counts and precede the loop below, which reads the column
    // numbers.
    vantor::lay_out_columns();
    vantor::fill_coded_matrix(item, factorial);
    for (int r = 1; r <= a.runs; ++r) {
        // The ones only mark replicates as filled; they don't average to bar.
        for (int c = design.first_rep_col[1]; c <= design.last_rep_col[1]; ++c) sheet.cells[r][c] = {1, 1};
        sheet.cells[r][design.bar_col[1]] = {bar[r - 1], 1};
        if (sd) sheet.cells[r][design.sd_col[1]] = {sd[r - 1], 1};
        if (sn) sheet.cells[r][design.sn_col[1]] = {sn[r - 1], 1};
    }
    // For the L8 this starts at row 12, just above the first effect row, 13, and stops at column
    // 7.
    for (int row = a.runs + 4; row <= vantor::kSheetRows; ++row)
        for (int c = 1; c <= a.cols; ++c) sheet.cells[row][c] = {kSentinel, 0};
}

}  // namespace vantor_test
