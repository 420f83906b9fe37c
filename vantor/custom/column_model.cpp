/*
 * Prepares the least-squares regression of one worksheet column on a range of others. Complete
 * rows are packed into 1..k of x and y, while run_used is indexed by worksheet row.
 */
#include "custom/column_model.h"

#include "core/state.h"
#include "custom/column_data.h"

namespace vantor {

int build_column_model(int response, int first, int last, ModelMatrix& x, ObservationTable& y, RegressionModel& model) {
    std::vector<int> cols = {response};
    for (int c = first; c <= last; ++c) cols.push_back(c);
    const std::vector<int> rows = rows_with_all(cols);
    // The constant is term 1 and column c is term c - first + 2: factors 3..5 give p = 4, with
    // column 5 as term 4.
    const int p = last - first + 2;
    model.term_count = static_cast<int16_t>(p);
    model.term_names[1] = "Cnst";
    for (int c = first; c <= last; ++c) model.term_names[c - first + 2] = column_term_name(c);
    model.squared_terms = 0;
    model.response_kind = ResponseKind::Mean;
    model.response_name = column_name(response);
    // Clears marks left in a model that is used again.
    for (int r = 1; r <= kSheetRows; ++r) model.run_used[r] = false;
    x.rows = y.rows = static_cast<int16_t>(rows.size());
    x.terms = static_cast<int16_t>(p);
    int k = 0;
    for (int r : rows) {
        ++k;
        model.run_used[r] = true;
        model.obs_count[k] = 1;
        x.x[k][1] = 1;
        for (int c = first; c <= last; ++c) x.x[k][c - first + 2] = sheet.cells[r][c].value;
        y.y[k].assign(1, sheet.cells[r][response].value);
    }
    model.used_runs = static_cast<int16_t>(k);
    return k;
}

}  // namespace vantor
