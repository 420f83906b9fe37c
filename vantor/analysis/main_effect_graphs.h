// The main-effect graphs of the effect table in the right half: three bands (mean, Ln(S),
// S/N or D/2) or one statistic drawn big.
#pragma once

#include "core/state.h"

namespace vantor {

// The three bands, or one statistic big, as the graph choice says (the interaction plot is
// not drawn here). The effect table must be built.
// Reads sheet, design, effect_table and graph_scale.
void draw_main_effect_graphs(GraphChoice choice);

}  // namespace vantor
