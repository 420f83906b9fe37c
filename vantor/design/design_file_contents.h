// The experiment in the worksheet as the contents of a design file, and a file's contents
// put into the worksheet. The bytes are the shared design-file codec's.
#pragma once

#include <cstdint>

#include "formats/design_file.h"

#include "core/state.h"

namespace vantor {

// The kind byte of a design file for a design family.
uint8_t kind_of_family(DesignFamily family);
// False for a byte that is no kind.
bool family_of_kind(uint8_t kind, DesignFamily& family);

// The experiment in the worksheet: the design record, the column formats and the filled
// cells of the runs (every row of the custom worksheet, with its column rules).
// Reads sheet, design and column_rules.
formats::DesignFile worksheet_design_file();
// The file's experiment into the design record and the worksheet, in the file's design family
// (a focus of Loading becomes the cursor). The coded matrix, summary-label positions and
// level values of an array design are rebuilt; the custom worksheet gets the file's column
// rules, every other design none; recalculation is pending. The file is one
// `decode_design_file` accepted, of a kind this program knows.
// Writes sheet, design, view, menus and column_rules.
void apply_design_file(const formats::DesignFile& file);

}  // namespace vantor
