// The airline simulator: two airline simulations whose flights leave late depending on four
// factors set with sliders, shown as an animated airport, as an X-bar/R chart, or run as a
// two-level factorial experiment on the DOE screen.
#pragma once

namespace arbelune {

// The program: the selection menu, then the screens of the chosen simulation. Returns 0
// after "EXIT TO DOS", 1 after a fatal error. Reads and writes factor_table, simulation_number,
// chart_scale, output_selection and mouse.
int run(int argc, char** argv);

}  // namespace arbelune
