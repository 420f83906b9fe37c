// How the design record maps onto worksheet columns and rows.
#pragma once

namespace vantor {

// The response columns of every type from K, T, the replicate counts and the variant:
// replicates, then bar, prd, SD and S/N per type, without gaps; sets last_col. Writes design.
void lay_out_columns();
// The custom worksheet: every one of the 50 rows and 126 columns is the user's, with no
// response types, array columns or summary labels. Writes design.
void lay_out_custom_sheet();
// Rows and columns of the twelve summary labels of an array design. Writes design.
void set_label_positions();

// Cell (row 1..N) in the replicate block of response type t. Both read design.
bool in_replicate_block(int col, int row, int type);
bool in_any_replicate_block(int col, int row);
// A cell of the prediction row the user may type into or delete. Reads sheet and design.
bool is_pred_cell(int col, int row);

}  // namespace vantor
