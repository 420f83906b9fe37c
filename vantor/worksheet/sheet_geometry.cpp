/*
 * Turns column widths and the view's top-left cell into screen positions; visible_columns stores
 * the col_gap that column_x adds after each column, so measuring comes before positioning.
 */
#include "worksheet/sheet_geometry.h"

#include "core/state.h"

namespace vantor {
namespace {

int column_span(int col) { return 8 * sheet.formats[col].width + 3; }

}  // namespace

int sheet_right() { return view.full_width ? 638 : 318; }

int visible_columns() {
    const int room = view.full_width ? 597 : 277;
    int sum = 0;
    int count = 0;
    for (int c = view.left_col; c <= kSheetCols; ++c) {
        if (sum + column_span(c) >= room) break;
        sum += column_span(c);
        ++count;
    }
    // Four columns of width 8 take 4 * 67 = 268 of 277 pixels, so each gets 9 / 4 = 2 extra.
    view.col_gap = static_cast<int16_t>(count > 0 ? (room - sum) / count : 0);
    return std::max(0, std::min(count, design.last_col - view.left_col + 1));
}

int column_x(int j) {
    int x = 45;
    for (int i = 1; i < j; ++i) x += column_span(view.left_col + i - 1) + view.col_gap;
    return x;
}

bool window_position(int col, int row, int& j, int& k) {
    j = col - view.left_col + 1;
    k = row - view.top_row + 1;
    return j >= 1 && j <= visible_columns() && k >= 1 && k <= kWindowRows;
}

}  // namespace vantor
