// What the dravimor tests share: prepared definitions, simulation files written for run mode,
// and the start of every key script (the title screen lasts six seconds).
#pragma once

#include <string>
#include <vector>

#include "definition.h"
#include "program_run.h"

namespace dravimor_test {

// A complete definition with k factors on 0..10 (names Temp, Speed, Cure Time, Load, Mix),
// b0 = 10 and the linear coefficients 1, 2, 4, 8, 16, sigma 0 (so responses are exact),
// objective Target at 20 with 3 standard deviations.
dravimor::SimulationDefinition sample_definition(int k);
// Writes the definition as a simulation file in the current folder.
void write_simulation(const std::string& name, const dravimor::SimulationDefinition& definition);

// Runs dravimor with a key script of tests/scripts/dravimor, in run mode ("--run") or not.
// Every script begins with a wait that lets the title screen go by.
kalvemont_test::RunResult run_script(const std::string& script, bool run_mode = false);

// The trace lines of console output at (column, row).
std::vector<std::string> puts_at(const kalvemont_test::RunResult& run, int column, int row);
// How many trace lines are the bell.
int bells(const kalvemont_test::RunResult& run);
// Line n (1..25) of the text screen at the end, without trailing blanks.
std::string screen_line(const kalvemont_test::RunResult& run, int row);

std::vector<uint8_t> file_bytes(const std::string& name);

}  // namespace dravimor_test
