// The effects of the design columns of a two-level design on the mean or on ln(SD), their F
// ratios against the pooled variance within the runs, and their order by size: what the
// Pareto chart shows and the prediction equation is made from.
#pragma once

#include "analysis/analysis_kind.h"
#include "core/state.h"

namespace vantor {

// What the chart charts: the F ratios, or the effects' sizes when there are none.
enum class ChartMode { FRatio, HalfEffect };

struct EffectRanking {
    int count;  // K
    ChartMode mode;
    double effect[kMaxArrayCols + 1];   // high minus low level mean
    double f_ratio[kMaxArrayCols + 1];  // 0 unless mode is f_ratio
    int order[kMaxArrayCols + 1];       // order[p]: the column in place p, largest first
    double vmax;                        // the charted value of place 1 (1e-9 when 0)
};

// The value the chart shows for column i: |F| or |e|.
double charted_value(const EffectRanking& ranking, int i);

// From the low and high effect rows of the mean or of ln(SD) (WorksheetRows) and, for the
// mean with replicates, the standard deviations of the runs. Reads sheet and design.
EffectRanking rank_effects(AnalysisKind kind);

}  // namespace vantor
