// The coefficient table of a fit as the user meets it: over the whole screen, with the
// message about terms left out of the fit, and on paper when asked.
#pragma once

#include "regression/regression_model.h"

namespace vantor {

// The table, then "Some terms are confounded ..." when a term was left out, then the print
// question ("Print the table? (Y or N):") and the printout on a yes. Reads design.
void show_regression_report(const RegressionModel& model);

}  // namespace vantor
