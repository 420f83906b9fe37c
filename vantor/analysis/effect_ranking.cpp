#include "analysis/effect_ranking.h"

#include "core/worksheet_rows.h"
#include "experiments/effect_anova.h"
#include "experiments/level_means.h"

namespace vantor {

using experiments::f_ratios;
using experiments::LevelMeans;
using experiments::order_by_size;

double charted_value(const EffectRanking& ranking, int i) {
    return std::fabs(ranking.mode == ChartMode::FRatio ? ranking.f_ratio[i] : ranking.effect[i]);
}

namespace {

double cell_value(int row, int col) { return sheet.cells[row][col].value; }

// The standard deviations of the runs of a response type, into `sds` (room for kSheetRows).
experiments::Span<double> run_sds(int type, double* sds) {
    const int runs = std::clamp<int>(design.run_count, 0, kSheetRows);
    for (int run = 1; run <= runs; ++run) sds[run - 1] = cell_value(run, design.sd_col[type]);
    return experiments::Span<double>(sds, runs);
}

}  // namespace

EffectRanking rank_effects(AnalysisKind kind) {
    const Design& d = design;
    const int t = d.current_type;
    EffectRanking ranking{};
    ranking.count = std::clamp<int>(d.array_cols, 0, kMaxArrayCols);
    // The level means as the effect table wrote them into the worksheet.
    const WorksheetRows rows = worksheet_rows();
    const int stat = kind == AnalysisKind::MeanAnova ? kMeanStat : kLnSStat;
    const int low_row = rows.effect_row(stat, kLowLevel), high_row = rows.effect_row(stat, kHighLevel);
    double effects[kMaxArrayCols];
    for (int i = 1; i <= ranking.count; ++i) {
        const int col = d.first_col + i - 1;
        effects[i - 1] = effect(LevelMeans{cell_value(low_row, col), std::nullopt, cell_value(high_row, col)});
        ranking.effect[i] = effects[i - 1];
    }
    const experiments::Span<double> effect_span(effects, ranking.count);
    // The effects on the mean have F ratios when the runs have replicates.
    double sds[kSheetRows];
    const bool has_f =
        kind == AnalysisKind::MeanAnova && f_ratios(effect_span, run_sds(t, sds), d.replicates[t], ranking.f_ratio + 1);
    ranking.mode = has_f ? ChartMode::FRatio : ChartMode::HalfEffect;
    int order[kMaxArrayCols];
    order_by_size(effect_span, order);
    for (int p = 1; p <= ranking.count; ++p) ranking.order[p] = order[p - 1] + 1;
    ranking.vmax = ranking.count > 0 ? charted_value(ranking, ranking.order[1]) : 0;
    if (ranking.vmax == 0) ranking.vmax = 1.0e-9;
    return ranking;
}

}  // namespace vantor
