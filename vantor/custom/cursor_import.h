// Ctrl+T in the custom worksheet: a data file read into the sheet at the cursor, each line
// of the file a row from the cursor's row down, each number on it a column from the
// cursor's column to the right.
#pragma once

#include <string>
#include <vector>

namespace vantor {

// Why a block of rows does not go in at (row, col): it fits, or it passes the last row or
// column of the worksheet.
enum class BlockFit { fits, too_many_rows, too_many_columns };
BlockFit block_fit(const std::vector<std::vector<double>>& rows, int row, int col);

// Asks for the file (and, when the block would cover filled cells, before overwriting them)
// and writes the numbers. A file that holds text that is not a number, holds no number or
// does not fit from the cursor changes no cell; the message line says so.
// Writes sheet and design.
void import_at_cursor();

}  // namespace vantor
