// The questions both simulation screens ask: which view next, and whether to leave.
#pragma once

namespace arbelune {

// "X(bar) R CHART" 0, "ANIMATION GRAPHIC" 1, "DOE SCREEN" 2, or -2 to stay. Reads and writes
// mouse.
int ask_view();
// True when the user wants to leave the simulation. Reads and writes mouse.
bool ask_exit();

}  // namespace arbelune
