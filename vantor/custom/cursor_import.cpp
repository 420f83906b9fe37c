#include "custom/cursor_import.h"

#include "core/state.h"
#include "ui/file_dialog.h"
#include "ui/prompts.h"
#include "worksheet/recalculation.h"
#include "worksheet/worksheet.h"

namespace vantor {

BlockFit block_fit(const std::vector<DataRow>& rows, int row, int col) {
    // Only numbers count: empty lines and fields at the end put nothing beyond the sheet.
    // The file's line and field counts are compared with the room left, never added to the
    // cursor's place, so no count overflows.
    const size_t rows_left = static_cast<size_t>(kSheetRows - row + 1);
    const size_t columns_left = static_cast<size_t>(kSheetCols - col + 1);
    bool past_last_row = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        size_t numbers_to = 0;  // the place after the last number of the line
        for (size_t j = 0; j < rows[i].size(); ++j)
            if (rows[i][j]) numbers_to = j + 1;
        if (numbers_to == 0) continue;
        past_last_row = i >= rows_left;
        if (numbers_to > columns_left) return BlockFit::TooManyColumns;
    }
    return past_last_row ? BlockFit::TooManyRows : BlockFit::Fits;
}

namespace {

// Call it only after block_fit has answered fits, since it indexes the sheet without checking.
// Empty fields do not count, as they overwrite nothing.
bool covers_filled_cells(const std::vector<DataRow>& rows, int row, int col) {
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < rows[i].size(); ++j)
            if (rows[i][j] && sheet.cells[row + i][col + j].filled) return true;
    return false;
}

bool holds_a_number(const std::vector<DataRow>& rows) {
    for (const DataRow& r : rows)
        for (const std::optional<double>& v : r)
            if (v) return true;
    return false;
}

}  // namespace

void import_at_cursor() {
    locate_cursor();
    const int row = view.abs_row, col = view.abs_col;
    pcsim::File file;
    if (!ask_file_to_open(kDataFileExtensions, file)) return;
    std::vector<DataRow> rows;
    bool header_skipped = false;
    // No block that fits has more rows than the worksheet, so only as many are kept.
    switch (parse_data_rows(lines_of_file(file), rows, &header_skipped, kSheetRows)) {
        case DataBlock::NotANumber:
            any_key_message("Data file holds text that is not a number! Any key to cont...");
            return;
        case DataBlock::LineTooLong: any_key_message("Data file line is too long! Any key to cont..."); return;
        default: break;
    }
    file.close();
    if (!holds_a_number(rows)) {
        any_key_message("Data file holds no numbers! Any key to cont...");
        return;
    }
    switch (block_fit(rows, row, col)) {
        case BlockFit::TooManyRows: any_key_message("Data file would pass row 50! Any key to cont..."); return;
        case BlockFit::TooManyColumns:
            any_key_message("Data file line would pass column 126! Any key to cont...");
            return;
        case BlockFit::Fits: break;
    }
    if (covers_filled_cells(rows, row, col) && !ask_yes_no("OK to overwrite spreadsheet? <Y or N> ", 318)) return;
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < rows[i].size(); ++j)
            if (rows[i][j]) sheet.cells[row + i][col + j] = Cell{*rows[i][j], true};
    note_cell_change(false);
    if (header_skipped) any_key_message("Header line skipped... Any key to cont...");
}

}  // namespace vantor
