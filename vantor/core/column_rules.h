// The column rules of a custom worksheet: a result column remembers the statistic it was
// computed with and its range of source columns, so that F9 computes it again from the
// values the sources hold then.
#pragma once

#include <cstdint>

#include "core/state.h"
#include "experiments/column_statistics.h"
#include "experiments/sn_mode.h"

namespace vantor {

using experiments::ColumnStat;

struct ColumnRule {
    ColumnStat stat;
    int16_t first;  // source columns first..last
    int16_t last;
    int16_t result;  // outside the sources
    SnMode sn_mode;  // the ratio of a SignalToNoise rule
};

// At most one rule per result column, in the order they were made (the order F9 applies
// them, so a rule may take the results of an earlier one as its sources).
struct ColumnRules {
    int16_t count;
    ColumnRule rules[kSheetCols];
};

extern ColumnRules column_rules;

// Columns within the worksheet, the result outside the sources, a statistic and a mode that
// exist.
bool rule_is_sound(const ColumnRule& rule);
// Writes column_rules.
void forget_column_rules();
// The rule replaces one of the same result column and goes last. Writes column_rules.
void remember_column_rule(const ColumnRule& rule);
// The result cell of every row: the statistic of the filled source cells of that row, or
// empty when the row has fewer values than it needs. Writes sheet.
void apply_column_rule(const ColumnRule& rule);
// Every remembered rule in order. Reads column_rules; writes sheet.
void recompute_column_rules();

}  // namespace vantor
