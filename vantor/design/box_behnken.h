// Box-Behnken designs of 3 and 4 factors: every pair of factors at its four corners
// (-1, -1), (-1, +1), (+1, -1), (+1, +1) with the other factors at 0, the pairs in the
// order AB, AC, AD, BC, BD, CD, then the centre points. They belong to the central
// composite family: the same questions without alpha, the same worksheet and regression.
#pragma once

#include "design/composite_dialog.h"

namespace vantor {

// The corners of every pair: 12 runs for 3 factors, 24 for 4.
CodedRuns box_behnken_runs(int factors);

// Main menu 4, choices 3 and 4: the design of that many factors, its centre points and
// replicates asked in the worksheet; true when it was built.
// Writes sheet, design, view and menus.
bool build_box_behnken(int factors);

// The worksheet holds a Box-Behnken design as it is built: a design of the central composite
// family with 3 or 4 factors and the full quadratic model (not main effects only), whose
// factor cells are, run by run, the corners of the pairs and then 1 to 10 centre points,
// every one filled. A design file has no field that says so; loading asks this.
// Reads sheet and design.
bool holds_box_behnken_runs();

}  // namespace vantor
