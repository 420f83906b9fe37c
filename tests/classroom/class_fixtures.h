// What the tests of the teacher's tool share: a template like the one a teacher types in
// dravimor, and the tool run as from the command line.
#pragma once

#include <string>
#include <vector>

#include "formats/design_file.h"
#include "formats/simulation_file.h"

namespace classroom_test {

// Four factors of a coating line (Temp 150..200, Speed 1..3, Cure Time 10..30, Load 5..15),
// Y = 50 + 6 A - 5 B + 4 C + 3 D + 2 A^2 + 4 AB - 3 AC + 3 BC, sigma 1, one scenario line:
// what tests/scripts/classroom/template_k4.keys types.
formats::SimulationFile coating_template();

// The L8 trials dravimor exports for the simulation, with `replicates` responses a run: the
// model's mean at each run, replicate j off it by (j - (replicates + 1) / 2) / 10.
formats::DesignFile exported_trials(const formats::SimulationFile& simulation, int replicates);
// The prediction row as vantor saves it after choosing `columns` (1..7): a chosen factor at
// its centre, a chosen interaction as 0, every other column marked out of the equation.
void choose_columns(formats::DesignFile& file, const std::vector<int>& columns);

struct ToolRun {
    int status = -1;
    std::string out, err;
};
ToolRun run_tool(const std::vector<std::string>& args);

}  // namespace classroom_test
