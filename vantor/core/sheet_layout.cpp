/*
 * Works out which worksheet columns and rows play which role in the design record, and answers
 * whether a cell belongs to one of them. The layout functions write the global design; the cell
 * tests read it, so a layout must be in place before they are asked.
 */
#include "core/sheet_layout.h"

#include "core/state.h"
#include "core/worksheet_rows.h"

namespace vantor {

void lay_out_columns() {
    Design& d = design;
    for (int t = 1; t <= kMaxTypes; ++t) {
        if (t > d.type_count) {
            d.first_rep_col[t] = d.last_rep_col[t] = d.bar_col[t] = 0;
            d.prd_col[t] = d.sd_col[t] = d.sn_col[t] = 0;
            continue;
        }
        // Types must be laid out in ascending order, as each starts after the S/N column of the
        // one before. With 7 array columns and 3 replicates, type 1 has replicates in 8 to 10, bar
        // 11, prd 12, SD 13 and S/N 14, and type 2 starts at 15.
        d.first_rep_col[t] = static_cast<int16_t>(t == 1 ? d.array_cols + 1 : d.sn_col[t - 1] + 1);
        d.last_rep_col[t] = static_cast<int16_t>(d.first_rep_col[t] + d.replicates[t] - 1);
        d.bar_col[t] = static_cast<int16_t>(d.last_rep_col[t] + 1);
        d.prd_col[t] = static_cast<int16_t>(d.bar_col[t] + 1);
        d.sd_col[t] = static_cast<int16_t>(d.prd_col[t] + 1);
        d.sn_col[t] = static_cast<int16_t>(d.sd_col[t] + 1);
    }
    d.last_col = d.sn_col[d.type_count];
    // The factorial variant ends the sheet one column earlier, leaving the last type's S/N column
    // outside it; sn_col keeps its number.
    if (d.factorial_variant && is_array_family()) --d.last_col;
}

void lay_out_custom_sheet() {
    Design& d = design;
    d.family = DesignFamily::Custom;
    d.run_count = kSheetRows;
    d.array_cols = d.min_factors = d.factor_count = d.assigned_factors = 0;
    d.level_count = 0;
    // With no types, the replicate block tests are false for every cell.
    d.type_count = 0;
    d.current_type = 1;
    d.factorial_variant = d.main_effects_only = false;
    for (int t = 1; t <= kMaxTypes; ++t) {
        d.replicates[t] = 0;
        d.first_rep_col[t] = d.last_rep_col[t] = d.bar_col[t] = 0;
        d.prd_col[t] = d.sd_col[t] = d.sn_col[t] = 0;
    }
    d.first_col = 1;
    d.last_col = kSheetCols;
    d.label_pos[1].row = -1;
    d.pred_ready = false;
}

void set_label_positions() {
    const std::array<int, kLabelCount + 1> rows = worksheet_rows().label_rows();
    const int k = design.array_cols;
    const int r = design.replicates[1];
    // Entry 0 is unused. The halves are integer divisions: k = 7 puts labels 7 and 8 in columns 3
    // and 4.
    const int columns[kLabelCount + 1] = {
        0, k + 1, k + 1, k + 1, k + 1, k + 1, k + 1, (k - 2) / 2 + 1, (k - 2) / 2 + 2, k + 1, k + 3, k + r + 2, k + r};
    for (int i = 1; i <= kLabelCount; ++i)
        design.label_pos[i] = LabelPos{static_cast<int16_t>(rows[i]), static_cast<int16_t>(columns[i])};
    design.label_count = kLabelCount;
}

bool in_replicate_block(int col, int row, int type) {
    if (type < 1 || type > design.type_count) return false;
    if (row < 1 || row > design.run_count) return false;
    return col >= design.first_rep_col[type] && col <= design.last_rep_col[type];
}

bool in_any_replicate_block(int col, int row) {
    for (int t = 1; t <= design.type_count; ++t)
        if (in_replicate_block(col, row, t)) return true;
    return false;
}

bool is_pred_cell(int col, int row) {
    if (!is_array_family() || row != prediction_row() || col < 1 || col > design.array_cols) return false;
    // The row is checked before it is used as an index into the cells below.
    if (row < 1 || row > kSheetRows) return false;
    return sheet.cells[1][col].filled && sheet.cells[row][col].value != kNotInModel;
}

}  // namespace vantor
