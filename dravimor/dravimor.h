// The simulation builder: a teacher defines a process model in design mode and saves it; a
// learner loads it in run mode ("--run") and makes production runs or experimental trials.
#pragma once

namespace dravimor {

// The program's entry; it always ends with status 0. Reads and writes simulation,
// definition_status, trials and the shell's own state.
int run(int argc, char** argv);

}  // namespace dravimor
