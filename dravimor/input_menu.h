// The input menu "SELECT AN OPTION": twelve options through which the definition is filled in.
#pragma once

namespace dravimor {

// Shows the menu and returns when Enter is pressed on option 6 (which recomputes whether
// the simulation is complete). Reads and writes simulation and definition_status.
void run_input_menu();

// Redraws the labels of options 1-5 and 7-11 in the colours of their chosen flags. Reads
// definition_status.
void redraw_option_labels();

}  // namespace dravimor
