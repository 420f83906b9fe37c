// Drawing the worksheet: frame, row numbers, column header, cells, summary labels, the
// cursor box, the recalculation marker and the help box.
#pragma once

#include <array>

namespace vantor {

void draw_frame();
// The right half cleared and the light green divider at its left: the worksheet in the left
// half.
void clear_right_half_with_divider();
// Display: the worksheet into the left half (the right half cleared, the cursor at window
// (1, 1)), or over the whole width again. Both read sheet and design; write view.
void narrow_sheet();
void widen_sheet();
// The row numbers of the window. Reads view.
void draw_row_numbers();
// The column numbers and labels. Reads sheet, design and view; sets view.col_gap.
void draw_column_header();

enum class Redraw { Everything, CellsAndHeader, CellsAndRows };
// Reads sheet, design and view; sets view.col_gap.
void redraw_sheet(Redraw what);
// One cell after an edit (nothing when it is outside the window). Reads sheet, design and
// view; sets view.col_gap.
void redraw_cell(int col, int row);

// Back from a screen over the whole worksheet area (a table): the message line and that
// area cleared, the frame, the whole worksheet, the cursor box and the "*" of a pending
// recalculation. Reads sheet, design and view; sets view.col_gap.
void show_worksheet_again();

// The cursor box at the cursor, and its erasure at a window position.
// Both read sheet, design and view; set view.col_gap.
void draw_cursor_box();
void erase_cursor_box(int j, int k);

// "*" in the top-left corner: data changed since the last recalculation.
void show_recalc_marker();
void clear_recalc_marker();

// F5: the help box over the worksheet until a key is pressed; the lines of an array or
// central composite worksheet, or the four given.
using HelpLines = std::array<const char*, 4>;
void show_help_box();
void show_help_box(const HelpLines& lines);

}  // namespace vantor
