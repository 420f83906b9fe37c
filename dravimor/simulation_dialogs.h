// Saving and loading the simulation file from the screen. Neither dialogue can be cancelled:
// each repeats until a file has been written or read.
#pragma once

namespace dravimor {

// Reads simulation.
void save_simulation();
// Afterwards options 1-5 and 7-11 count as chosen and the simulation is complete. Writes
// simulation and definition_status.
void load_simulation();

}  // namespace dravimor
