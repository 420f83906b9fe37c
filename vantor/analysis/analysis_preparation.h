// The steps both the graphs and the analysis of effects take before they compute.
#pragma once

#include <string>

namespace vantor {

// The command's message on the message line, the right half cleared and the summary columns
// recalculated. Returns the drawing colour, which the command restores at its end.
// Writes sheet and design.
int begin_analysis(const std::string& message);

// The worksheet redrawn with the recalculated columns and the rewritten effect rows.
// Reads sheet, design and view; sets view.col_gap.
void show_recalculated_sheet();

// The refusal while a replicate of the current response type is missing: the bell, the
// message and a key.
void refuse_incomplete_replicates();

}  // namespace vantor
