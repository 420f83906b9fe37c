// The commands of the effects analysis that the menus call.
#pragma once

#include "analysis/analysis_kind.h"

namespace vantor {

// Graph / Draw: the graphs the graph choice names, in the right half.
// Reads view; writes sheet, design, menus, effect_table and graph_scale; sets view.col_gap.
void draw_graphs();
// Analyze / Ybar Anova (MeanAnova: effects on the mean, F ratios, the prediction equation)
// and Ln(S)Analy (Deviation: effects on ln(SD), the chart only).
// Reads view; writes sheet, design, effect_table and graph_scale; sets view.col_gap.
void analyze_effects(AnalysisKind kind);

}  // namespace vantor
