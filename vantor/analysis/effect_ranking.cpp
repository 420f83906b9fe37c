#include "analysis/effect_ranking.h"

namespace vantor {

double charted_value(const EffectRanking& ranking, int i) {
    return std::fabs(ranking.mode == ChartMode::f_ratio ? ranking.f_ratio[i] : ranking.effect[i]);
}

namespace {

double cell_value(int row, int col) { return sheet.cells[row][col].value; }

// The pooled variance within the runs: the mean of the runs' variances, (r - 1) times
// their sum over (r - 1) N degrees of freedom.
double mean_square_error(int type) {
    const int n = design.run_count;
    const int r = design.replicates[type];
    double sse = 0;
    for (int run = 1; run <= n; ++run) {
        const double sd = cell_value(run, design.sd_col[type]);
        sse += (r - 1) * sd * sd;
    }
    return sse / ((r - 1) * n);
}

// A selection sort by |e|, largest first: each place takes the largest of the columns not
// yet placed, of equal sizes the one met first (a later column displaces it only when
// strictly larger), so equal effects keep their column order.
void sort_by_size(EffectRanking& ranking) {
    const int k = ranking.count;
    bool placed[kMaxArrayCols + 1] = {};
    for (int p = 1; p <= k; ++p) {
        int best = 0;
        for (int i = 1; i <= k; ++i)
            if (!placed[i] && (best == 0 || std::fabs(ranking.effect[i]) > std::fabs(ranking.effect[best]))) best = i;
        placed[best] = true;
        ranking.order[p] = best;
    }
}

}  // namespace

EffectRanking rank_effects(AnalysisKind kind) {
    const Design& d = design;
    const int t = d.current_type;
    EffectRanking ranking{};
    ranking.count = std::clamp<int>(d.array_cols, 0, kMaxArrayCols);
    const int n = d.run_count;
    const int low_row = kind == AnalysisKind::MeanAnova ? n + 5 : n + 8;
    for (int i = 1; i <= ranking.count; ++i) {
        const int col = d.first_col + i - 1;
        ranking.effect[i] = cell_value(low_row + 1, col) - cell_value(low_row, col);
    }
    ranking.mode = ChartMode::half_effect;
    if (kind == AnalysisKind::MeanAnova && d.replicates[t] > 1 && n > 0) {
        ranking.mode = ChartMode::f_ratio;
        const double q = n * d.replicates[t] / 4.0;
        const double mse = mean_square_error(t);
        for (int i = 1; i <= ranking.count; ++i) ranking.f_ratio[i] = q * ranking.effect[i] * ranking.effect[i] / mse;
    }
    sort_by_size(ranking);
    ranking.vmax = ranking.count > 0 ? charted_value(ranking, ranking.order[1]) : 0;
    if (ranking.vmax == 0) ranking.vmax = 1.0e-9;
    return ranking;
}

}  // namespace vantor
