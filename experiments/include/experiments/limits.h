// The capacity limits of the suite's designs of experiments: how large an array, a design
// matrix, a defining relation and a fitted model can be. The programs size their tables by
// these, so a limit changes here once.
#pragma once

namespace experiments {

// Two-level arrays of 4, 8 and 16 runs: two to four basic factors A..D, and a column for
// every product of them.
constexpr int kMaxBasicFactors = 4;
constexpr int kMaxTwoLevelRuns = 1 << kMaxBasicFactors;
constexpr int kMaxTwoLevelColumns = kMaxTwoLevelRuns - 1;

// Rows and columns of a coded design matrix: the largest built-in arrays, L27 and L16.
constexpr int kMaxRuns = 27;
constexpr int kMaxArrayCols = 15;

// Generator words of a fractional design (factors beyond the basic ones).
constexpr int kMaxGenerators = 11;

// The design columns an effect table holds.
constexpr int kMaxEffectColumns = 28;

// A regression model: its terms, the constant included, and the rows it is fitted to (one
// per worksheet row).
constexpr int kMaxTerms = 28;
constexpr int kMaxFitRows = 50;

}  // namespace experiments
