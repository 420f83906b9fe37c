// The table and Pareto bar chart of the ranked effects in the right half.
#pragma once

#include "analysis/analysis_kind.h"
#include "analysis/effect_ranking.h"

namespace vantor {

// Text baseline of the row of place p (1 the largest effect, on the lowest row).
int pareto_row_y(int place, int count);

// The frame and headings; the F heading for the mean only. Reads design.
void draw_pareto_frame(AnalysisKind kind);
// A row per column in the order of the ranking; bar_end[p] gets the right end of the bar of
// place p (434 when it has none). Reads sheet and design.
void draw_pareto_rows(const EffectRanking& ranking, AnalysisKind kind, int* bar_end);

}  // namespace vantor
