// The analysis of variance of a two-level design's effects: the pooled variance within the
// runs, the F ratio of every column's effect against it, and the order of the effects by
// size. Plain numbers in, plain numbers out.
#pragma once

#include <optional>
#include <vector>

#include "experiments/span.h"

namespace experiments {

// The pooled variance within the runs from their standard deviations: (r - 1) times the
// sum of their squares over (r - 1) N degrees of freedom, the mean of the run variances.
// None with fewer than two replicates or without runs (no degrees of freedom).
std::optional<double> pooled_variance(const std::vector<double>& run_sds, int replicates);

// The F ratio of an effect e of one degree of freedom in a design of `runs` runs with
// `replicates` replicates each: N r / 4 e squared over the pooled variance.
double f_ratio(double effect, int runs, int replicates, double pooled_variance);

// The F ratio of every effect, against the pooled variance of the runs' standard
// deviations. None where the pooled variance is none.
std::optional<std::vector<double>> f_ratios(const std::vector<double>& effects, const std::vector<double>& run_sds,
                                            int replicates);
// The same without allocating, into `f` (room for effects.size() ratios, left as it is
// when there are none); false where the pooled variance is none.
bool f_ratios(Span<double> effects, Span<double> run_sds, int replicates, double* f);

// The positions of the effects by size |e|, largest first. Each place takes the largest of
// those not yet placed; of equal sizes the one met first (a later one displaces it only
// when strictly larger), so equal effects keep their order.
std::vector<int> order_by_size(Span<double> effects);
// The same without allocating, into `order` (room for effects.size() positions). At most
// kMaxOrderedEffects effects.
constexpr int kMaxOrderedEffects = 64;
void order_by_size(Span<double> effects, int* order);

}  // namespace experiments
