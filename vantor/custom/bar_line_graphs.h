// Graph / Bar and Line of the custom worksheet: a column's filled cells as bars by row, and
// up to four columns as lines against the row number, one colour each with a legend.
#pragma once

#include <string>
#include <vector>

#include "custom/column_data.h"

namespace vantor {

struct ColumnSeries {
    int col;
    std::vector<RowValue> values;
};

// The filled cells of each column; false (with the message for the user in `problem`) when
// a column has fewer than two values. Reads sheet.
bool read_series(const std::vector<int>& cols, std::vector<ColumnSeries>& series, std::string& problem);

// The colour of line i (0..3) of a line graph.
int line_color(int i);

// Both draw in the right half. Read sheet.
void draw_bar_graph(const ColumnSeries& series);
void draw_line_graph(const std::vector<ColumnSeries>& series);

}  // namespace vantor
