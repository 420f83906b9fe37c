// The effect table: for every design column and each of its levels the mean of the run
// means, of the logarithm of the run standard deviations and of the signal-to-noise ratios
// (in the factorial variant the half effect D/2 instead), with the extremes the main-effect
// graphs are scaled to. It is also written into the effect rows below the runs, where the
// analysis of effects reads it back.
#pragma once

#include "core/state.h"
#include "core/worksheet_rows.h"
#include "experiments/limits.h"

namespace vantor {

// The most design columns the graph area can show.
using experiments::kMaxEffectColumns;

// The middle-level cells of the 18-run array's first column, which has two levels only.
constexpr double kNoMiddleLevel = 999999999999.0;

struct EffectTable {
    double entry[kMaxEffectColumns + 1][4][4];  // [design column][level][statistic]
};

struct GraphScale {
    double max[4];  // per statistic
    double min[4];
};

// Kept between commands: entries a computation does not reach keep their earlier values.
extern EffectTable effect_table;
extern GraphScale graph_scale;

// Program start: an empty table. Writes effect_table and graph_scale.
void reset_effect_table();

// The design columns the table and the graphs cover: min(array_cols, 28). Reads design.
int effect_columns();
// has_middle_level (core/state.h) tells which design columns have a middle level.

// Every replicate of the current response type is typed in. Reads sheet and design.
bool replicates_complete();

// Fills the table and the scale from the summary columns of the current response type (they
// must be current) and writes the effect rows from row N + 5.
// Reads design; writes sheet, effect_table and graph_scale.
void build_effect_table();

}  // namespace vantor
