// The design file: one experiment as a plain sequence of bytes (signature, design record,
// column names and formats, then one record per filled cell of the runs). The reader checks
// the whole file before anything of the worksheet changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/state.h"
#include "statistics/sn_mode.h"

namespace vantor {

struct CellRecord {
    uint8_t row;
    uint8_t col;
    double value;
};

// The kind byte of a design file: 1 for the array family, 2 for central composite designs.
uint8_t kind_of_family(DesignFamily family);
// False for a byte that is no kind.
bool family_of_kind(uint8_t kind, DesignFamily& family);

// Everything a design file holds, as read and checked.
struct DesignFileContents {
    DesignFamily family;
    bool main_effects_only;
    int16_t run_count;
    int16_t factor_count;
    int16_t level_count;
    int16_t type_count;
    SnMode sn_mode;
    int16_t min_factors;
    int16_t array_cols;
    int16_t assigned_factors;
    bool factorial_variant;
    ColumnInfo col_info[kMaxArrayCols + 1];
    bool col_has_factor[kMaxArrayCols + 1];
    uint32_t generator_words[kMaxGenerators + 1];
    int16_t replicates[kMaxTypes + 1];
    int16_t last_col;
    ColumnFormat formats[kSheetCols + 1];
    std::vector<CellRecord> cells;
};

// The experiment in the worksheet as a design file. Reads sheet and design.
std::string encode_design_file();
// False when the bytes are not a complete design file within the worksheet's limits: a
// wrong signature or kind, an early end, counts beyond their limits, a layout wider than
// the worksheet, or cell records outside it.
bool decode_design_file(const std::string& bytes, DesignFileContents& contents);
// The file's experiment into the design record and the worksheet, in the file's design family
// (a focus of Loading becomes the cursor). The coded matrix, summary-label positions and
// level values of an array design are rebuilt; recalculation is pending.
// Writes sheet, design, view and menus.
void apply_design_file(const DesignFileContents& contents);

}  // namespace vantor
