#include "analysis/effect_table.h"

#include "core/state.h"
#include "experiments/level_means.h"
#include "experiments/run_summary.h"
#include "worksheet/recalculation.h"

namespace vantor {

using experiments::half_effect_size;
using experiments::Level;
using experiments::level_means;
using experiments::level_of_coded;
using experiments::LevelMeans;
using experiments::log_at_least_tiny;

EffectTable effect_table;
GraphScale graph_scale;

void reset_effect_table() {
    effect_table = EffectTable{};
    graph_scale = GraphScale{};
}

int effect_columns() { return std::clamp<int>(design.array_cols, 0, std::min(kMaxEffectColumns, kMaxArrayCols)); }

bool replicates_complete() { return responses_complete(design.current_type); }

namespace {

int runs() { return std::clamp<int>(design.run_count, 0, kMaxRuns); }

// The level of design column i in every run, into `levels` (room for kMaxRuns).
experiments::Span<Level> column_levels(int i, Level* levels) {
    for (int r = 1; r <= runs(); ++r) levels[r - 1] = level_of_coded(design.coded[r][i], design.level_count == 3);
    return experiments::Span<Level>(levels, runs());
}

// Worksheet column `col` (or its logarithm) in every run, into `values` (room for kMaxRuns).
experiments::Span<double> run_values(int col, bool logarithm, double* values) {
    for (int r = 1; r <= runs(); ++r) {
        const double v = sheet.cells[r][col].value;
        values[r - 1] = logarithm ? log_at_least_tiny(v) : v;
    }
    return experiments::Span<double>(values, runs());
}

// Statistic `stat` of design column i, whose runs are at `levels`: the mean of a worksheet
// column's `values` over the runs at each level, into the table.
LevelMeans store_level_means(int i, experiments::Span<Level> levels, experiments::Span<double> values, int stat) {
    const LevelMeans m = level_means(levels, values, has_middle_level(i));
    effect_table.entry[i][kLowLevel][stat] = m.low;
    effect_table.entry[i][kHighLevel][stat] = m.high;
    if (m.middle) effect_table.entry[i][kMiddleLevel][stat] = *m.middle;
    return m;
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

// Every statistic at its levels (the middle one in three-level designs) into its effect
// row. The factorial variant leaves the rows of its third statistic as they are.
void write_effect_rows(int nc) {
    const WorksheetRows rows = worksheet_rows();
    for (int k = kMeanStat; k <= kThirdStat; ++k) {
        if (design.factorial_variant && k == kThirdStat) continue;
        for (int j = kLowLevel; j <= kHighLevel; ++j) {
            if (j == kMiddleLevel && !rows.has_middle_level()) continue;
            const int row = rows.effect_row(k, j);
            if (row >= 1 && row <= kSheetRows)
                for (int i = 1; i <= nc; ++i)
                    sheet.cells[row][design.first_col + i - 1] = Cell{effect_table.entry[i][j][k], 1};
        }
    }
}

}  // namespace

void build_effect_table() {
    const Design& d = design;
    const int t = d.current_type;
    const int nc = effect_columns();
    const bool replicated = d.replicates[t] > 1;
    // The summary columns of the runs, read once for every design column.
    double bars[kMaxRuns], ln_sds[kMaxRuns], sns[kMaxRuns];
    const experiments::Span<double> bar = run_values(d.bar_col[t], false, bars);
    const experiments::Span<double> ln_sd = replicated ? run_values(d.sd_col[t], true, ln_sds) : bar;
    const experiments::Span<double> sn = replicated ? run_values(d.sn_col[t], false, sns) : bar;
    for (int i = 1; i <= nc; ++i) {
        Level level_buffer[kMaxRuns];
        const experiments::Span<Level> levels = column_levels(i, level_buffer);
        const LevelMeans means = store_level_means(i, levels, bar, kMeanStat);
        if (replicated)
            store_level_means(i, levels, ln_sd, kLnSStat);
        else
            zero_statistic(i, kLnSStat);
        if (d.factorial_variant)
            effect_table.entry[i][kLowLevel][kThirdStat] = half_effect_size(means);
        else if (replicated)
            store_level_means(i, levels, sn, kThirdStat);
        else
            zero_statistic(i, kThirdStat);
    }
    scan_scale(nc);
    if (d.run_count == 18 && nc >= 1)
        for (int k = kMeanStat; k <= kThirdStat; ++k) effect_table.entry[1][kMiddleLevel][k] = kNoMiddleLevel;
    write_effect_rows(nc);
}

}  // namespace vantor
