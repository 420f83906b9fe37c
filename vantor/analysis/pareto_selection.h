// Choosing the significant effects on the Pareto chart: a vertical line moved over the bars,
// and the prediction equation made of every column whose bar reaches it.
#pragma once

#include "analysis/effect_ranking.h"

namespace vantor {

// The line's position 1..95 (x = 434 + pos) as a value on the chart's scale; 0 at 1.
double line_threshold(int pos, double vmax);

// The prediction terms and the prediction row of a selection: every column whose charted
// value is at least the threshold enters the equation with half its effect; an interaction
// column (one without a factor) brings its base factors in with it. Writes sheet and design.
void apply_selection(const EffectRanking& ranking, double threshold);

// The instructions under the chart, the line moved with Left and Right until Enter, then the
// equation of the selection. bar_end[p] is the right end of the bar of place p.
// Reads view; writes sheet and design; sets view.col_gap.
void select_significant(const EffectRanking& ranking, const int* bar_end);

}  // namespace vantor
