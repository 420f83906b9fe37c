/*
 * Copies a built-in array into the worksheet at the cursor, turning coded settings into level
 * numbers. template_command checks the fit, asks before covering data, then lets lay_template
 * write cells and labels and redraws the sheet. lay_template repeats the fit check but not the
 * question, so a direct call overwrites filled cells.
 */
#include "custom/templates.h"

#include "core/state.h"
#include "design/arrays.h"
#include "ui/prompts.h"
#include "worksheet/command_menus.h"
#include "worksheet/recalculation.h"
#include "worksheet/sheet_draw.h"
#include "worksheet/worksheet.h"

namespace vantor {

int template_level(int coded, bool three_levels) {
    if (coded < 0) return 1;
    if (coded == 0) return 2;
    return three_levels ? 3 : 2;
}

// The last column used is col + cols - 1: the 13 columns of the L27 can start at column 114 at the
// latest.
bool template_fits(int item, int col) { return col >= 1 && col + array_spec(item).cols - 1 <= kSheetCols; }

namespace {

// Every column of a three-level array has three levels but the first of the L18.
bool column_has_three_levels(int item, int col) { return array_spec(item).levels == 3 && !(item == kL18 && col == 1); }

// The block must already fit the sheet, since the columns are not checked here.
bool covers_filled_cells(int item, int col) {
    const ArraySpec& a = array_spec(item);
    for (int r = 1; r <= a.runs; ++r)
        for (int c = col; c < col + a.cols; ++c)
            if (sheet.cells[r][c].filled) return true;
    return false;
}

}  // namespace

void lay_template(int item, int col) {
    if (!template_fits(item, col)) return;
    const ArraySpec& a = array_spec(item);
    for (int j = 1; j <= a.cols; ++j) {
        // Decided for each column, because +1 means level 2 in the L18's first column but level 3
        // in its others.
        const bool three = column_has_three_levels(item, j);
        for (int r = 1; r <= a.runs; ++r) {
            const int level = template_level(coded_level(item, false, r, j), three);
            sheet.cells[r][col + j - 1] = Cell{static_cast<double>(level), true};
        }
        sheet.formats[col + j - 1].label = initial_label(item, false, j);
    }
    note_cell_change(false);
}

void template_command(int letter) {
    if (letter < '1' || letter > '0' + kArrayCount) return;
    const int item = letter - '0';
    highlight_entry(item);
    locate_cursor();
    const int col = view.abs_col;
    // Tested before the search for filled cells, which would otherwise index past the last column.
    if (!template_fits(item, col)) {
        any_key_message("Template would pass column 126! Any key to cont...");
        return;
    }
    if (covers_filled_cells(item, col) && !ask_yes_no("OK to cover filled cells? <Y or N> ", 302)) return;
    lay_template(item, col);
    redraw_sheet(Redraw::CellsAndHeader);
    draw_cursor_box();
}

}  // namespace vantor
