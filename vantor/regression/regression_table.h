// The coefficient table of a regression: on the screen over the whole width and on paper.
#pragma once

#include <string>
#include <vector>

#include "regression/regression_model.h"

namespace vantor {

// "Regression Output for Yi, Coded" (Xi, Wi, Zi by the response type; always Yi in central
// composite worksheets), or "Regression Output for Std Dev, Coded"; in a custom worksheet
// "Regression of " and the response column's name, ", Uncoded". Reads design.
std::string table_title(const RegressionModel& model);
// "  Rsq = " and "   F = " with their values.
std::string fit_summary(const RegressionModel& model);
// "Rows = " and the number of rows a custom worksheet's fit used.
std::string rows_used_text(const RegressionModel& model);
// The name of term q as the screen shows it: four characters (longer names unchanged).
// Reads design.
std::string screen_label(const RegressionModel& model, int q);
// On paper: array designs put the blanks after the name, central composite designs as on
// the screen. Reads design.
std::string paper_label(const RegressionModel& model, int q);
// Coefficient, t, tolerance and p value of term q after its label (the constant has no
// tolerance).
std::string term_line(const RegressionModel& model, int q, const std::string& label);

// Clears the screen above the menu line and draws the table (with the rows used in a custom
// worksheet). Reads design.
void draw_regression_table(const RegressionModel& model);
// The lines of the printed table. Reads design.
std::vector<std::string> regression_printout(const RegressionModel& model);

}  // namespace vantor
