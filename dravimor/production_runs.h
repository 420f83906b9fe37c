// "1 --> Make Production Runs.": many runs at one setting, judged against the spec limits.
#pragma once

namespace dravimor {

// Asks for the number of runs and the setting, simulates them and shows the figures. Reads
// simulation and definition_status; writes trials.
void make_production_runs();

}  // namespace dravimor
