// A design file's worksheet as a table of comma-separated values: the column labels as the
// header, then one line per worksheet row.
#pragma once

#include <string>
#include <vector>

#include "formats/design_file.h"

namespace kalvemont_csv {

// Which worksheet rows the table holds.
enum class Rows {
    RunsOnly,  // a design's runs (rows 1..N); of the custom worksheet, the rows holding a cell
    All,       // every row from 1 to the last holding a cell: the effect and prediction rows too
};

struct DesignTable {
    std::string csv;
    std::vector<int> columns;  // the worksheet column of every field, in order
};

// The header names a column by its label (code page 437 in the file, UTF-8 here); a column
// without one is called "C" and its number. Only the used columns are written, in worksheet
// order: those holding a cell, those with a label of their own (a blank label, or the "*"
// that marks an array column without a factor, is none), and the interaction columns of a
// two-level array, named by their design names ("-AB") and holding their coded signs in the
// runs. An empty cell is an empty field. Numbers are written as they were typed, the fewest
// digits that give the file's bytes. No columns: no text at all.
DesignTable design_table(const formats::DesignFile& file, Rows rows);
std::string design_table_csv(const formats::DesignFile& file, Rows rows = Rows::All);

// The two-level array (4, 8 or 16 runs of two levels) of an array design: its basic factors,
// 0 for any other design.
int two_level_basic_factors(const formats::DesignFile& file);

}  // namespace kalvemont_csv
