// Saving and loading the simulation file from the screen. Neither dialogue can be cancelled:
// each repeats until a file has been written or read.
#pragma once

namespace dravimor {

// Reads simulation.
void save_simulation();
// Who a loaded file is for: design mode refuses a file marked for run mode, whose model a
// student is not to see; run mode opens every simulation file.
enum class LoadFor { Design, Run };

// Afterwards options 1-5 and 7-11 count as chosen and the simulation is complete. Writes
// simulation and definition_status.
void load_simulation(LoadFor mode);

}  // namespace dravimor
