// The table of the experimental runs, twenty to a page, under a three-line header of the
// factor and response names.
#pragma once

namespace dravimor {

// Page by page until the last run. Reads simulation and trials.
void show_results_table();

}  // namespace dravimor
