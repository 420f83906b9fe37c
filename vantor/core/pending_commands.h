// Commands the menus already dispatch to but that this version of vantor does not have yet:
// the graphs and the analysis of effects. The menu entries answer "Option not available...
// Any key to cont...".
#pragma once

#include <string>

namespace vantor {

// Graph / Draw.
void draw_graphs();
// Analyze / Ybar Anova ('R') and Ln(S)Analy ('D').
void analyze_effects(char statistic);

}  // namespace vantor
