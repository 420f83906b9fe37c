// The commands of the effects analysis that the menus call.
#pragma once

namespace vantor {

// Graph / Draw: the graphs the graph choice names, in the right half.
void draw_graphs();
// Analyze / Ybar Anova (kind 'R': effects on the mean, F ratios, the prediction equation)
// and Ln(S)Analy (kind 'D': effects on ln(SD), the chart only).
void analyze_effects(char kind);

}  // namespace vantor
