// The table of the experimental runs, twenty to a page, under a three-line header of the
// factor and response names.
#pragma once

namespace dravimor {

void show_results_table();

}  // namespace dravimor
