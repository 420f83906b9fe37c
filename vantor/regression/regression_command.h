// Analyze / M Regress (and Analyze of a central composite worksheet): the least-squares fit
// of the current response type, its table on the screen and on paper, then the worksheet
// again.
#pragma once

namespace vantor {

void regression_command();

}  // namespace vantor
