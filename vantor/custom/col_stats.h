// Analyze / Col Stats (record 10): Add, Mean, Dev, S/N and Var of a range of source
// columns, row by row, into a result column that remembers its rule for F9.
#pragma once

namespace vantor {

// "A", "M", "D", "S" or "V": asks the S/N mode (S/N only), the first and last source column
// and the result column, fills the result column and remembers the rule. Writes sheet,
// design, view, menus and column_rules.
void col_stats_command(int letter);

}  // namespace vantor
