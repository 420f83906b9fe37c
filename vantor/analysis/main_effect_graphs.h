// The main-effect graphs of the effect table in the right half: three bands (mean, Ln(S),
// S/N or D/2) or one statistic drawn big.
#pragma once

namespace vantor {

// graph_choice 0: the three bands; 1 mean, 2 Ln(S), 3 S/N (D/2 in the factorial variant)
// big. The effect table must be built.
void draw_main_effect_graphs(int choice);

}  // namespace vantor
