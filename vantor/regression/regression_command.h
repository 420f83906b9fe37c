// Analyze / M Regress (and Analyze of a central composite worksheet): the least-squares fit
// of the current response type, its table on the screen and on paper, then the worksheet
// again.
#pragma once

namespace vantor {

// Reads view and hardware; writes sheet, design, defining_relation, regression_model and
// predictor; sets view.col_gap.
void regression_command();

}  // namespace vantor
