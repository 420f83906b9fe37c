// The summary columns computed from the responses: run means, standard deviations and
// signal-to-noise ratios, the grand mean, and the predictions of the prediction equation.
#pragma once

#include "experiments/run_summary.h"

namespace vantor {

using experiments::kTiny;
using experiments::Replicates;

// Every replicate cell of the response type is filled in every run. Reads sheet and design.
bool responses_complete(int type);
// The current response type of an array design. Refused (message, recalc_pending set,
// nothing changed) while a response of that type is missing. Writes sheet and design.
void recalc_array();
// Response type 1 of a central composite design; empty cells are left out.
// Writes sheet and design.
void recalc_ccd();
// The predicted column of the current type and the prediction for the settings in the
// prediction row, from the terms of the prediction equation. Reads design; writes sheet.
void predict();
// The setting of a factor column at its coded centre (0): halfway between the low and the
// high value its runs hold. Reads sheet and design.
double centre_setting(int col);
// The recalculation of the design's family (the remembered column rules of a custom
// worksheet), then the predictions when an equation exists. Reads column_rules; writes
// sheet and design.
void recalculate();
// F9: recalculate() and the worksheet redrawn.
// Reads view and column_rules; writes sheet and design; sets view.col_gap.
void recalculation_key();

// Data changed since the last recalculation: the flag and its "*" marker. Writes design.
void mark_recalc_pending();
// A response (or, with `prediction_cell`, a setting of the prediction row) was typed,
// deleted, filled or imported: recalculation is pending, and a changed response ends the
// prediction equation, which was made from the responses before. Writes design.
void note_cell_change(bool prediction_cell);

}  // namespace vantor
