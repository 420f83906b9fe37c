// The two-level arrays of 4, 8 and 16 runs and their columns' design names, in the
// factorial and the Taguchi variant. Runs and columns count from 1. With k basic factors
// A, B, C, D on columns 1, 2, 4 and 8, column c is the product of the basic factors whose
// bits make up c; in run r a basic factor is high where its binary digit of r - 1 is 1, A
// the most significant (the slowest to change). The Taguchi variant negates the products
// of an even number of factors, so its first run is low in every column.
#pragma once

#include <string>

namespace experiments {

// The basic factors of an array of this many runs: 2, 3 or 4; 0 for any other count.
int basic_factors_for_runs(int runs);

// The level, -1 or +1, of column `column` (1..2^k - 1) in run `run` (1..2^k) of the array
// with k basic factors.
int two_level_sign(int basic_factors, bool factorial, int run, int column);

// The sign between a column and the product of its basic factors: -1 where the Taguchi
// variant negates it, +1 otherwise.
int product_sign(bool factorial, int column);

// The design name of a column: its basic factors' letters, led by "-" where the Taguchi
// variant negates it ("A", "-AB", "ABC").
std::string two_level_column_name(bool factorial, int column);

}  // namespace experiments
