// Where the worksheet's columns and rows lie on the screen.
#pragma once

namespace vantor {

// Right edge of the sheet area: the whole width or the left half. Reads view.
int sheet_right();
// How many columns from left_col fit in the window (never more than up to last_col); sets
// col_gap, the extra pixels after every column, from the columns that fit. Reads sheet,
// design and view.
int visible_columns();
// Left pixel of window column j (1-based), with the current col_gap. Reads sheet and view.
int column_x(int j);
// Bottom row of the text of window row k (1..17).
inline int row_text_y(int k) { return 9 * k + 22; }
// Window position of a worksheet cell; false when the cell is not in the window.
// Reads sheet, design and view; sets view.col_gap.
bool window_position(int col, int row, int& j, int& k);

}  // namespace vantor
