// Designs whose summary columns are written directly, for the effect table and the ranking of
// effects, and the typical road's numbers.
#pragma once

namespace vantor_test {

// Every effect-row cell starts as this (not filled), so rows that are not written show.
constexpr double kSentinel = -4242;

// The typical road: L8 (Taguchi), two replicates; run means, SDs and nominal-the-best S/N.
extern const double kRoadBar[8];
extern const double kRoadSd[8];
extern const double kRoadSn[8];

// A design of array `item` with one response type of `replicates`, every replicate typed,
// and the summary columns of run r holding bar[r - 1], sd[r - 1] and sn[r - 1] (sd and sn
// may be null); the cells below the prediction row hold kSentinel.
void summary_design(int item, bool factorial, int replicates, const double* bar, const double* sd, const double* sn);

}  // namespace vantor_test
