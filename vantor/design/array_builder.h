// Building an orthogonal-array or factorial design in the worksheet.
#pragma once

#include "core/state.h"

namespace vantor {

// Builds the array of menus.menu_item (1..7) when the key is Enter; sets design_ok when the
// factor count was answered and the design laid out, clears it when the user backed out.
// Writes sheet, design, view, menus and defining_relation.
void build_array(const Key& key);

// The factors beyond min_factors on their columns (with the generator words of the
// two-level fractions), after the factor count F was answered.
// Reads view; writes sheet, design and defining_relation; sets view.col_gap.
void place_factors(int item, int factors);

}  // namespace vantor
