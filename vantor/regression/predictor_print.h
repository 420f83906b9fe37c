// F3 of the model predictor: the model with its settings on paper.
#pragma once

#include <string>
#include <vector>

namespace vantor {

// The lines of the printed table: every term in display order with its coefficient, p
// value, settings (main effects) and m character, then the prediction at the settings.
// Reads design, regression_model and predictor.
std::vector<std::string> predictor_printout();
// "Print the table? (Y or N):", and on Y the printout once the printer is ready.
// Reads design, regression_model and predictor.
void print_predictor_table();

}  // namespace vantor
