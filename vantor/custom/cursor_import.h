// Ctrl+T in the custom worksheet: a data file read into the sheet at the cursor, each line
// of the file a row from the cursor's row down, each number on it a column from the
// cursor's column to the right (an empty field leaves its cell as it was).
#pragma once

#include <vector>

#include "core/data_text.h"

namespace vantor {

// Why a block of rows does not go in at (row, col): it fits, or it passes the last row or
// column of the worksheet.
enum class BlockFit { Fits, TooManyRows, TooManyColumns };
BlockFit block_fit(const std::vector<DataRow>& rows, int row, int col);

// Asks for the file (and, when the block would cover filled cells, before overwriting them)
// and writes the numbers. A file that holds text that is not a number, holds no number or
// does not fit from the cursor changes no cell; the message line says so, as it says that
// a header line was skipped.
// Writes sheet and design.
void import_at_cursor();

}  // namespace vantor
