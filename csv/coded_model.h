// The coded regression a design file's CSV is given to R or Python with: vantor's model of
// the design, its terms read from the table's columns.
#pragma once

#include <string>
#include <vector>

#include "formats/design_file.h"

namespace kalvemont_csv {

// A factor's column, and how its values become coded settings.
struct CodedFactor {
    std::string name;            // the column label, or the factor letter when it has none
    int field = 0;               // 0-based position in the CSV
    std::vector<double> levels;  // the physical levels, coded by `codes`; empty: already coded
    std::vector<double> codes;   // -1, +1 or -1, 0, +1: a value takes the code of its nearest level
};

// A column of the table that enters as it stands (a two-level array's interaction signs).
struct SignColumn {
    std::string name;
    int field = 0;
};

// The model: the factors' coded main effects and the array's interaction columns (all of
// vantor's terms for a two-level array), for a central composite design also the squares
// and products of the factors (unless it fits main effects only). The response: every
// replicate of the first response type, one observation each, as vantor's mean model.
struct CodedModel {
    std::vector<CodedFactor> factors;
    std::vector<SignColumn> signs;
    bool quadratic = false;
    std::vector<int> replicate_fields;  // 0-based CSV positions of Y1, Y2, ...
    std::string response;               // a name that is no term's
};

// False, with the reason, when the file holds no design to regress (the custom worksheet, or
// a table without the replicate columns). `columns` are the table's worksheet columns.
bool coded_model(const formats::DesignFile& file, const std::vector<int>& columns, CodedModel& model,
                 std::string& error);

}  // namespace kalvemont_csv
