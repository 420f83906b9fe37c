// The questions that set an array design up once its array is in the worksheet: factors,
// their columns, response types, replicates and levels, and the layout that follows.
#pragma once

namespace vantor {

// [min_factors - array_cols]; -1 when the user backs out. Reads design.
int ask_number_of_factors();
// One of the array columns without a factor; the question repeats until one is given.
// Writes design.
int ask_factor_column(int factor_number);
// 1..4, or -1.
int ask_response_types();
// 1..the limit of the type, or -1. Reads design.
int ask_replicates(int type);
// Response types, replicates and levels, then the worksheet laid out and opened on the
// first response column. False when the user backed out to the factor count.
// Writes sheet, design, view and menus.
bool lay_out_responses();
// Low, (middle,) high value of every factor; false on Esc. Writes design.
bool ask_levels();
// The Worksheet menu's "Redo Levls": new level values replace the old ones in the cells.
// Reads view; writes sheet and design; sets view.col_gap.
void redo_levels();

}  // namespace vantor
