// A design file's worksheet as a table of comma-separated values: the column labels as the
// header, then one line per worksheet row.
#pragma once

#include <string>

#include "formats/design_file.h"

namespace kalvemont_csv {

// The header names a column by its label (code page 437 in the file, UTF-8 here); a column
// without one is called "C" and its number. Only the used columns are written, in worksheet
// order: those holding a cell, and those with a label of their own (a blank label, or the
// "*" that marks an array column without a factor, is none). Rows run from 1 to the last
// row holding a cell; an empty cell is an empty field. Numbers are written as they were
// typed, the fewest digits that give the file's bytes. No columns: no text at all.
std::string design_table_csv(const formats::DesignFile& file);

}  // namespace kalvemont_csv
