// Drawing the worksheet: frame, row numbers, column header, cells, summary labels, the
// cursor box, the recalculation marker and the help box.
#pragma once

namespace vantor {

void draw_frame();
// The right half cleared and the light green divider at its left: the worksheet in the left
// half.
void clear_right_half_with_divider();
// The row numbers of the window. Reads view.
void draw_row_numbers();
// The column numbers and labels. Reads sheet, design and view; sets view.col_gap.
void draw_column_header();

enum class Redraw { everything, cells_and_header, cells_and_rows };
// Reads sheet, design and view; sets view.col_gap.
void redraw_sheet(Redraw what);
// One cell after an edit (nothing when it is outside the window). Reads sheet, design and
// view; sets view.col_gap.
void redraw_cell(int col, int row);

// The cursor box at the cursor, and its erasure at a window position.
// Both read sheet, design and view; set view.col_gap.
void draw_cursor_box();
void erase_cursor_box(int j, int k);

// "*" in the top-left corner: data changed since the last recalculation.
void show_recalc_marker();
void clear_recalc_marker();

// F5: the help box over the worksheet until a key is pressed.
void show_help_box();

}  // namespace vantor
