#include "analysis/effect_table.h"

#include "core/recalculation.h"
#include "core/state.h"

namespace vantor {

EffectTable effect_table;
GraphScale graph_scale;

void reset_effect_table() {
    effect_table = EffectTable{};
    graph_scale = GraphScale{};
}

int effect_columns() { return std::clamp<int>(design.array_cols, 0, std::min(kMaxEffectColumns, kMaxArrayCols)); }

bool has_middle_level(int i) { return design.level_count == 3 && !(design.run_count == 18 && i == 1); }

bool replicates_complete() { return responses_complete(design.current_type); }

namespace {

int runs() { return std::clamp<int>(design.run_count, 0, kMaxRuns); }

// The level of design column i in run r: 1 low, 2 middle (three-level designs only), 3 high;
// 0 for a run that is at none of them.
int level_of(int r, int i) {
    const double coded = design.coded[r][i];
    if (coded == -1.0) return kLowLevel;
    if (coded == 1.0) return kHighLevel;
    if (coded == 0.0 && design.level_count == 3) return kMiddleLevel;
    return 0;
}

double run_value(int r, int col, bool logarithm) {
    const double v = sheet.cells[r][col].value;
    if (!logarithm) return v;
    return std::log(v > 0 ? v : kTiny);
}

// Statistic `stat` of design column i: the mean of worksheet column `col` (or of its
// logarithm) over the runs at each level. A level no run is at (only a damaged design has
// one) takes the mean over all runs, so the column shows no effect there.
void level_means(int i, int col, bool logarithm, int stat) {
    double sum[4] = {}, count[4] = {};
    double all = 0, all_count = 0;
    for (int r = 1; r <= runs(); ++r) {
        const int level = level_of(r, i);
        if (level == 0) continue;
        const double v = run_value(r, col, logarithm);
        sum[level] += v;
        ++count[level];
        all += v;
        ++all_count;
    }
    const double overall = all_count > 0 ? all / all_count : 0;
    for (int level : {kHighLevel, kLowLevel, kMiddleLevel}) {
        if (level == kMiddleLevel && !has_middle_level(i)) continue;
        effect_table.entry[i][level][stat] = count[level] > 0 ? sum[level] / count[level] : overall;
    }
}

void zero_statistic(int i, int stat) {
    for (int level = kLowLevel; level <= kHighLevel; ++level) effect_table.entry[i][level][stat] = 0;
}

void scan_scale(int nc) {
    const bool factorial = design.factorial_variant;
    for (int k = kMeanStat; k <= kThirdStat; ++k) {
        graph_scale.max[k] = -9.9e37;
        graph_scale.min[k] = 9.9e37;
        for (int i = 1; i <= nc; ++i)
            for (int j = kLowLevel; j <= kHighLevel; ++j) {
                if (j == kMiddleLevel && !has_middle_level(i)) continue;
                const double v = effect_table.entry[i][j][k];
                const bool counts_for_max = !(factorial && k == kThirdStat && j != kLowLevel);
                if (counts_for_max && v > graph_scale.max[k]) graph_scale.max[k] = v;
                if (v < graph_scale.min[k]) graph_scale.min[k] = v;
            }
    }
    // D/2 bars start at zero.
    if (factorial) graph_scale.min[kThirdStat] = 0;
}

// From row N + 5: for each statistic its levels (the middle one in three-level designs), a
// row each, then a separating row that is not written. The factorial variant passes over
// the rows of its third statistic without writing them.
void write_effect_rows(int nc) {
    const int levels = design.level_count;
    int row = design.run_count + 5;
    for (int k = kMeanStat; k <= kThirdStat; ++k) {
        for (int j = kLowLevel; j <= kHighLevel; ++j) {
            if (j == kMiddleLevel && levels != 3) continue;
            const bool written = !(design.factorial_variant && k == kThirdStat);
            if (written && row >= 1 && row <= kSheetRows)
                for (int i = 1; i <= nc; ++i) sheet.cells[row][design.first_col + i - 1] = Cell{effect_table.entry[i][j][k], 1};
            ++row;
        }
        ++row;
    }
}

}  // namespace

void build_effect_table() {
    const Design& d = design;
    const int t = d.current_type;
    const int nc = effect_columns();
    const bool replicated = d.replicates[t] > 1;
    for (int i = 1; i <= nc; ++i) {
        level_means(i, d.bar_col[t], false, kMeanStat);
        if (replicated)
            level_means(i, d.sd_col[t], true, kLnSStat);
        else
            zero_statistic(i, kLnSStat);
        double(&e)[4][4] = effect_table.entry[i];
        if (d.factorial_variant)
            e[kLowLevel][kThirdStat] = std::fabs(e[kHighLevel][kMeanStat] - e[kLowLevel][kMeanStat]) / 2;
        else if (replicated)
            level_means(i, d.sn_col[t], false, kThirdStat);
        else
            zero_statistic(i, kThirdStat);
    }
    scan_scale(nc);
    if (d.run_count == 18 && nc >= 1)
        for (int k = kMeanStat; k <= kThirdStat; ++k) effect_table.entry[1][kMiddleLevel][k] = kNoMiddleLevel;
    write_effect_rows(nc);
}

}  // namespace vantor
