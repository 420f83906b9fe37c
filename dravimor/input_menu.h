// The input menu "SELECT AN OPTION": twelve options through which the definition is filled in.
#pragma once

namespace dravimor {

// Shows the menu and returns when Enter is pressed on option 6 (which recomputes whether
// the simulation is complete). Reads and writes simulation and definition_status.
void run_input_menu();

}  // namespace dravimor
