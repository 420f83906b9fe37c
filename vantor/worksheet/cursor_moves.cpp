// The extended keys of the worksheet while the cursor moves: arrows, pages, corners, Del
// and the help box.
#include "worksheet/worksheet.h"

#include "pcsim/keyboard.h"

#include "core/sheet_layout.h"
#include "core/state.h"
#include "core/worksheet_rows.h"
#include "worksheet/recalculation.h"
#include "worksheet/sheet_draw.h"
#include "worksheet/sheet_geometry.h"

namespace vantor {
namespace {

constexpr int kLastTopRow = kSheetRows - kWindowRows + 1;  // 34: rows 34..50 shown

// Must run before cur_col and cur_row change: move_box erases the box at the place kept here.
void remember_cursor() {
    view.prev_col = view.cur_col;
    view.prev_row = view.cur_row;
}

// A move inside the window: only the box moves.
void move_box(int j, int k) {
    remember_cursor();
    view.cur_col = static_cast<int16_t>(j);
    view.cur_row = static_cast<int16_t>(k);
    erase_cursor_box(view.prev_col, view.prev_row);
    draw_cursor_box();
}

// The box is drawn after the sheet so that the redraw cannot paint over it.
void redraw_with_box(Redraw what) {
    redraw_sheet(what);
    draw_cursor_box();
}

// The last row F2 counts as used: that of the runs, or in an array design the last effect
// row of the analysis. The rows of a custom worksheet are the whole sheet.
int last_used_row() {
    switch (design.family) {
        case DesignFamily::Array: break;
        case DesignFamily::CentralComposite:
        case DesignFamily::Custom: return design.run_count;
    }
    return worksheet_rows().last_effect_row(design.factorial_variant);
}

void go_to_bottom_right() {
    remember_cursor();
    const int bottom = last_used_row();
    // The window ends at the bottom row where it can: bottom 40 gives top row 24, showing rows 24
    // to 40. Bottom 10 would give -6 and is held at 1.
    view.top_row = static_cast<int16_t>(std::clamp(bottom - (kWindowRows - 1), 1, kLastTopRow));
    // The number of columns that fit depends on their widths, so the left edge starts at 1 and
    // steps right, counting again each time, until the last column is in view.
    view.left_col = 1;
    while (view.left_col + visible_columns() - 1 < design.last_col && view.left_col < kSheetCols) ++view.left_col;
    view.cur_col = static_cast<int16_t>(std::max(1, visible_columns()));
    // cur_row counts within the window: bottom 10 puts the box on row 10, bottom 40 on row 17, the
    // window's last.
    view.cur_row = static_cast<int16_t>(bottom < kWindowRows ? std::max(bottom, 1) : kWindowRows);
    redraw_with_box(Redraw::Everything);
}

void delete_cell() {
    locate_cursor();
    const int col = view.abs_col, row = view.abs_row;
    const bool prediction_cell = is_pred_cell(col, row);
    // Only replicates of the current type and prediction cells can be emptied; on other cells the
    // key does nothing.
    if (!in_replicate_block(col, row, design.current_type) && !prediction_cell) return;
    // Deleting a value the summary columns were computed from leaves them out of date.
    if (sheet.cells[row][col].filled) note_cell_change(prediction_cell);
    // The filled flag is tested before this line resets it, so emptying an empty cell does not
    // count as a change.
    sheet.cells[row][col] = Cell{0.0, false};
    redraw_cell(col, row);
    draw_cursor_box();
}

void move_right() {
    const int count = visible_columns();
    if (view.cur_col < count) {
        move_box(view.cur_col + 1, view.cur_row);
        return;
    }
    // left_col + count is the first column beyond the window; past last_col there is nothing to
    // scroll to.
    if (view.left_col + count > design.last_col) return;
    remember_cursor();
    // The target is fixed before scrolling, since the count may change with the columns in view.
    // With columns 3 to 7 shown the target is 8. If column 8 is wide and only 4 to 7 fit after one
    // step, a second step shows 5 to 8, and cur_col becomes 8 - 5 + 1 = 4.
    const int target = view.left_col + count;
    ++view.left_col;
    while (target > view.left_col + visible_columns() - 1) ++view.left_col;
    view.cur_col = static_cast<int16_t>(target - view.left_col + 1);
    redraw_with_box(Redraw::CellsAndHeader);
}

}  // namespace

void move_key(int scan_code) {
    switch (scan_code) {
        case pcsim::SC_F1:
            remember_cursor();
            view.left_col = view.top_row = 1;
            view.cur_col = view.cur_row = 1;
            redraw_with_box(Redraw::Everything);
            break;
        case pcsim::SC_F2: go_to_bottom_right(); break;
        case pcsim::SC_F5: show_help_box(); break;
        case pcsim::SC_DEL: delete_cell(); break;
        case pcsim::SC_PGUP:
            remember_cursor();
            // Top row 20 goes to 3 and the box keeps its place in the window. From 17 or less the
            // window goes to row 1 and the box to its first row.
            if (view.top_row > kWindowRows) {
                view.top_row -= kWindowRows;
            } else {
                view.top_row = 1;
                view.cur_row = 1;
            }
            redraw_with_box(Redraw::CellsAndRows);
            break;
        case pcsim::SC_PGDN:
            remember_cursor();
            // Top row 16 goes to 33. From 17 on the window stops at 34 and the box drops to its
            // last row.
            if (view.top_row + kWindowRows <= kLastTopRow - 1) {
                view.top_row += kWindowRows;
            } else {
                view.top_row = kLastTopRow;
                view.cur_row = kWindowRows;
            }
            redraw_with_box(Redraw::CellsAndRows);
            break;
        case pcsim::SC_HOME: move_box(1, 1); break;
        // The last row and column of the window, not of the sheet; the window itself stays put.
        case pcsim::SC_END: move_box(std::max(1, visible_columns()), kWindowRows); break;
        case pcsim::SC_UP:
            if (view.cur_row > 1) {
                move_box(view.cur_col, view.cur_row - 1);
            } else if (view.top_row > 1) {
                // At the window's edge cur_row stays as it is and the rows scroll under the box.
                remember_cursor();
                --view.top_row;
                redraw_with_box(Redraw::CellsAndRows);
            }
            break;
        case pcsim::SC_DOWN:
            if (view.cur_row < kWindowRows) {
                move_box(view.cur_col, view.cur_row + 1);
            } else if (view.top_row < kLastTopRow) {
                remember_cursor();
                ++view.top_row;
                redraw_with_box(Redraw::CellsAndRows);
            }
            break;
        case pcsim::SC_LEFT:
            if (view.cur_col > 1) {
                move_box(view.cur_col - 1, view.cur_row);
            } else if (view.left_col > 1) {
                remember_cursor();
                --view.left_col;
                redraw_with_box(Redraw::CellsAndHeader);
            }
            break;
        case pcsim::SC_RIGHT: move_right(); break;
        default: break;
    }
}

}  // namespace vantor
