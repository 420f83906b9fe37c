/*
 * Reads worksheet columns for the graphs and fits without changing a cell. An empty cell is left
 * out, not taken as zero, and rows come out in rising order.
 */
#include "custom/column_data.h"

#include "core/state.h"

namespace vantor {

std::vector<RowValue> column_values(int col) {
    std::vector<RowValue> values;
    for (int r = 1; r <= kSheetRows; ++r)
        if (sheet.cells[r][col].filled) values.push_back(RowValue{r, sheet.cells[r][col].value});
    return values;
}

std::vector<int> rows_with_all(const std::vector<int>& cols) {
    std::vector<int> rows;
    // An empty list of columns would accept every row, since all_of is true for no elements.
    for (int r = 1; r <= kSheetRows; ++r)
        if (std::all_of(cols.begin(), cols.end(), [r](int c) { return sheet.cells[r][c].filled; })) rows.push_back(r);
    return rows;
}

std::string column_name(int col) {
    const std::string& label = sheet.formats[col].label;
    return label.empty() ? "C" + std::to_string(col) : label;
}

std::string column_term_name(int col) { return column_name(col).substr(0, 5); }

}  // namespace vantor
