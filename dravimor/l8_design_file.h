// The eight-run L8 orthogonal array for three to five factors, and the experiment as the
// contents of a design file the workbench opens.
#pragma once

#include <string>
#include <vector>

#include "formats/design_file.h"

namespace dravimor {

constexpr int kL8Runs = 8;
constexpr int kL8Columns = 7;

// +1 when factor f (1..5) is at its high limit in array row (1..8), else -1.
int l8_sign(int row, int factor);
// The array column (1..7) that holds factor f: A, B, C, D, E in columns 1, 2, 4, 7, 6.
int l8_factor_column(int factor);
// The name of array column c for k factors ("A", "B", "-AB", ...).
std::string l8_column_name(int column, int factor_count);

// The design file of an L8 run with `replications` responses per array row; low[f] and
// high[f] are the limits of factors 1..k (element 0 unused) and
// responses[(row - 1) * replications + j - 1] is replicate j of the row.
formats::DesignFile l8_design_file(int factor_count, int replications, const std::vector<double>& low,
                                   const std::vector<double>& high, const std::vector<double>& responses);

}  // namespace dravimor
