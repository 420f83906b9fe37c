// What the custom worksheet's graphs and fits read from its columns: the filled cells of a
// column, the rows where several columns are all filled, and the names of columns.
#pragma once

#include <string>
#include <vector>

namespace vantor {

struct RowValue {
    int row;
    double value;
};

// The filled cells of a column in row order. Reads sheet.
std::vector<RowValue> column_values(int col);
// The rows (in order) where every one of the columns holds a value. Reads sheet.
std::vector<int> rows_with_all(const std::vector<int>& cols);
// The column's label, or "C" and its number when it has none. Reads sheet.
std::string column_name(int col);
// The first five characters of the name: the name of a term in the regression table.
std::string column_term_name(int col);

}  // namespace vantor
