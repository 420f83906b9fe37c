/*
 * Compares a decoded design file with the process behind it and gathers the findings in one
 * Analysis, without giving marks. The checks come first and each ends the work with a sentence in
 * problem, because the later steps read cells and divide by spans that these checks have secured.
 * After them come the effects, the student's choices, the prediction and the cost, each built on
 * the one before. Two scales run side by side: a column's contrast, from the student's own two
 * levels, and the process's coded setting, from coded_setting.
 */
#include "grading.h"

#include <algorithm>
#include <cmath>

#include "experiments/effect_anova.h"
#include "experiments/level_means.h"
#include "experiments/run_summary.h"
#include "experiments/two_level_array.h"

namespace classroom {

namespace {

// A power of two shares no bit with the number below it: 8 & 7 is 0, while 6 & 5 is 4.
bool is_power_of_two(int column) { return column > 0 && (column & (column - 1)) == 0; }

// The cells of the file by row and column.
class CellGrid {
public:
    explicit CellGrid(const formats::DesignFile& file) {
        // A cell without a record stays empty, and of two records for one cell the later counts.
        for (const formats::CellRecord& cell : file.cells) value_[cell.row][cell.col] = cell.value;
    }
    const std::optional<double>& at(int row, int col) const { return value_[row][col]; }

private:
    // One larger each way, so that rows and columns can be counted from 1.
    std::optional<double> value_[formats::kSheetRows + 1][formats::kSheetCols + 1];
};

std::string factor_letter(int factor) { return std::string(1, static_cast<char>('A' + factor - 1)); }

// The factor a column's design name says it carries: a single letter; 0 for none.
int factor_of_name(const std::string& name) {
    if (name.size() != 1 || name[0] < 'A' || name[0] > 'O') return 0;
    return name[0] - 'A' + 1;
}

struct Levels {
    // Named after the contrast and not the size: low may be the greater number, so spans are taken
    // with fabs where their size matters.
    double low = 0, high = 0;  // the natural values at contrast -1 and +1
};

struct Runs {
    std::vector<double> mean, variance;
};

}  // namespace

Analysis analyse_submission(const formats::SimulationFile& truth, const formats::DesignFile& file) {
    Analysis a;
    const int n = file.run_count;
    const int k = truth.factor_count;
    TwoLevelDesign design;
    // An array of n runs has n - 1 columns, so 8 runs need 7. The last test also fills design,
    // which everything below uses.
    if (file.kind != formats::kKindArray || file.level_count != 2 || file.array_cols != n - 1 ||
        !two_level_array(n, file.factorial_variant, design)) {
        a.problem = "not a two-level array design of 4, 8 or 16 runs";
        return a;
    }
    a.runs = n;
    a.factorial = file.factorial_variant;
    const CellGrid cells(file);
    const int columns = design.columns;

    // Which factor sits on which column, and its natural levels. A column carries a factor
    // when its first run is filled, as in the workbench; its design name is the factor's letter.
    Levels levels[kMaxColumns + 1];
    bool factor_column[kMaxColumns + 1] = {};
    for (int c = 1; c <= columns; ++c) {
        if (!cells.at(1, c)) continue;
        const int f = factor_of_name(file.col_info[c].name);
        // The last condition refuses a second column for a factor that already has one.
        if (f == 0 || f > k || design.factor_column[f] != 0) {
            a.problem = "column " + std::to_string(c) + " (" + file.col_info[c].name +
                        ") holds the settings of no factor of this process";
            return a;
        }
        design.factor_column[f] = c;
        factor_column[c] = true;
        std::optional<double> at[2];
        for (int r = 1; r <= n; ++r) {
            const std::optional<double>& v = cells.at(r, c);
            // 0 for the low side and 1 for the high. The first value seen on a side sets it, and
            // each later run on that side must repeat it exactly.
            const int side = design.level[r - 1][c] > 0;
            if (!v || (at[side] && *at[side] != *v)) {
                a.problem = "the settings of factor " + factor_letter(f) + " do not follow the design's array";
                return a;
            }
            at[side] = v;
        }
        // Equal levels would make the span 0, by which the settings are divided further down.
        if (*at[0] == *at[1]) {
            a.problem = "factor " + factor_letter(f) + " has one setting only";
            return a;
        }
        levels[c] = Levels{*at[0], *at[1]};
    }
    for (int f = 1; f <= k; ++f)
        if (design.factor_column[f] == 0) {
            a.problem = "the design has no column for factor " + factor_letter(f);
            return a;
        }

    // The responses of the first response type, in the columns after the array.
    const int reps = file.type_count >= 1 ? file.replicates[1] : 0;
    // The responses sit right after the array, so they must fit on the sheet: 7 columns and 3
    // replicates take up columns 8 to 10.
    if (reps < 1 || columns + reps > formats::kSheetCols) {
        a.problem = "the design has no responses";
        return a;
    }
    a.replicates = reps;
    Runs runs;
    for (int r = 1; r <= n; ++r) {
        std::vector<double> y;
        for (int c = columns + 1; c <= columns + reps; ++c) {
            if (!cells.at(r, c)) {
                a.problem = "the responses are incomplete (run " + std::to_string(r) + ")";
                return a;
            }
            y.push_back(*cells.at(r, c));
        }
        std::array<double, formats::kSimulationFactors + 1> coded{};
        for (int f = 1; f <= k; ++f) {
            const int c = design.factor_column[f];
            // Coded from the natural value and not taken from the contrast, since the student's
            // levels need not be the ends of the process's range.
            coded[f] = coded_setting(truth, f, design.level[r - 1][c] > 0 ? levels[c].high : levels[c].low);
        }
        a.measured.coded.push_back(coded);
        a.measured.responses.push_back(y);
        const double mean = experiments::mean_of(y);
        runs.mean.push_back(mean);
        // One response has no variance. The 0 keeps pooled at 0, and no F ratio is given.
        runs.variance.push_back(reps > 1 ? experiments::sample_variance(y, mean) : 0);
    }
    const double grand_mean = experiments::mean_of_shares(runs.mean);
    // Each run has the same number of replicates, so the plain mean of the variances is the pooled
    // one.
    const double pooled = experiments::mean_of_shares(runs.variance);

    // The true model on the columns, and the effects as the runs show them.
    const ModelOnDesign model = model_on_design(truth, design);
    for (const Term& term : model.not_estimable) a.not_estimable.push_back(term_name(term));
    // Starting at 1 keeps the tolerance from falling below 1e-9; a largest coefficient of 500
    // raises it to 5e-7. What rounding leaves of a zero coefficient is then not taken for an
    // active effect.
    double largest = 1;
    for (const Term& term : effect_terms(k)) largest = std::max(largest, std::fabs(coefficient(truth, term)));
    const double tolerance = 1e-9 * largest;
    const int pred_row = n + 3;
    for (int c = 1; c <= columns; ++c) {
        ColumnGrade g;
        g.column = c;
        g.design_name = design_name(design, c);
        g.carries = column_terms(model, design, c);
        g.true_coefficient = model.column[c].coefficient;
        g.active = std::fabs(g.true_coefficient) > tolerance;
        std::vector<int> signs;
        for (int r = 0; r < n; ++r) signs.push_back(design.level[r][c]);
        const double effect = experiments::balanced_effect(signs, runs.mean);
        // From contrast -1 to +1 is two steps, so the coefficient for one step is half the effect.
        g.estimate = effect / 2;
        if (reps > 1 && pooled > 0) g.f_ratio = experiments::f_ratio(effect, n, reps, pooled);
        const std::optional<double>& mark = cells.at(pred_row, c);
        // Any filled cell in the prediction row shows that an equation was made, even one that
        // says its column is not in it.
        if (mark) a.has_equation = true;
        g.chosen = mark && *mark != kNotInModel;
        a.columns.push_back(g);
    }
    const auto column = [&](int c) -> ColumnGrade& { return a.columns[c - 1]; };
    const auto carries_factor = [&](int c) { return factor_column[c]; };

    // A chosen interaction column brings the basic columns it is the product of into the
    // equation; those that are not active themselves were not the student's choice.
    for (int c = 1; c <= columns; ++c) {
        // The bits of the column number give its basic columns: 6 is 4 + 2, so a chosen column 6
        // looks at columns 4 and 2. A column with a factor of its own is no interaction here.
        if (!column(c).chosen || carries_factor(c) || is_power_of_two(c)) continue;
        for (int b = 1; b <= c; b <<= 1)
            if ((c & b) && column(b).chosen && !column(b).active) column(b).brought_in = true;
    }
    // A column lands in at most one of found, missed, taken_in and brought_in; wrong_signs repeats
    // some of found. An estimate of exactly 0 counts as not positive.
    for (const ColumnGrade& g : a.columns) {
        if (g.active && g.chosen) a.found.push_back(g.column);
        if (g.active && g.chosen && (g.estimate > 0) != (g.true_coefficient > 0)) a.wrong_signs.push_back(g.column);
        if (g.active && !g.chosen) a.missed.push_back(g.column);
        if (!g.active && g.chosen && !g.brought_in) a.taken_in.push_back(g.column);
        if (g.brought_in) a.brought_in.push_back(g.column);
    }

    // The prediction at the student's settings: a factor in the equation at the setting in
    // its cell of the prediction row, every other one at its centre, as the workbench has it.
    double coded[kMaxColumns + 1] = {};
    double true_coded[formats::kSimulationFactors + 1] = {};
    for (int f = 1; f <= k; ++f) {
        const int c = design.factor_column[f];
        FactorSetting s;
        s.name = truth.factor_name[f].empty() ? factor_letter(f) : truth.factor_name[f];
        s.in_equation = column(c).chosen;
        s.natural = s.in_equation ? *cells.at(pred_row, c) : (levels[c].low + levels[c].high) / 2;
        // Puts the student's levels at -1 and +1: with levels 20 and 60, a setting of 50 gives 2 *
        // 30 / 40 - 1 = 0.5.
        coded[c] = 2 * (s.natural - levels[c].low) / (levels[c].high - levels[c].low) - 1;
        // Sets an exact 0, where the formula could leave a trace of rounding.
        if (!s.in_equation) coded[c] = 0;
        true_coded[f] = coded_setting(truth, f, s.natural);
        a.settings.push_back(s);
    }
    a.prediction = grand_mean;
    for (int c = 1; c <= columns; ++c) {
        if (!column(c).chosen) continue;
        double u = coded[c];
        if (!carries_factor(c)) {
            // An interaction has no setting of its own: it is the product of its basic columns'
            // settings, with the sign this array gives it. Column 6 takes coded[4] * coded[2].
            u = experiments::product_sign(design.factorial, c);
            for (int b = 1; b <= c; b <<= 1)
                if (c & b) u *= coded[b];
        }
        a.prediction += column(c).estimate * u;
    }
    a.true_mean = model_mean(truth, true_coded);
    a.design_mean = a.true_mean;
    // The runs see each square as 1, so the design counts a squared term in full wherever the
    // setting is. A coefficient of 4 at setting 0.5 adds 4 * (1 - 0.25) = 3; at -1 or +1 it adds
    // nothing.
    for (int f = 1; f <= k; ++f) a.design_mean += truth.coef[f][f] * (1 - true_coded[f] * true_coded[f]);
    a.distance = std::fabs(a.prediction - a.true_mean);
    a.design_distance = std::fabs(a.prediction - a.design_mean);
    a.scale_is_sigma = truth.sigma > 0;
    a.distance_scale = a.scale_is_sigma ? truth.sigma : 0;
    // Without spread the smallest active coefficient is the yardstick, and 1 when no effect is
    // active, so a distance can be divided by it in each case.
    if (a.distance_scale == 0)
        for (const ColumnGrade& g : a.columns)
            if (g.active && (a.distance_scale == 0 || std::fabs(g.true_coefficient) < a.distance_scale))
                a.distance_scale = std::fabs(g.true_coefficient);
    if (a.distance_scale == 0) a.distance_scale = 1;

    // The process at the settings, the best one within the ranges, and what the runs cost.
    CodedSettings x{};
    for (int f = 1; f <= k; ++f) {
        const FactorSetting& s = a.settings[f - 1];
        const Levels& l = levels[design.factor_column[f]];
        const double span = std::fabs(l.high - l.low);
        // One factor moved off its centre is enough. The margin is a share of the span, so
        // rounding in the stored value does not pass for a choice.
        if (s.in_equation && std::fabs(s.natural - (l.low + l.high) / 2) > 1e-9 * span) a.settings_chosen = true;
        // The same kind of margin lets a setting right on the end of the range count as inside.
        const double slack = 1e-9 * (truth.high[f] - truth.low[f]);
        if (s.natural < truth.low[f] - slack || s.natural > truth.high[f] + slack) a.outside_ranges.push_back(s.name);
        x[f] = true_coded[f];
    }
    a.process = process_at(truth, x);
    a.best = best_setting(truth);
    if (a.best) a.best_settings = setting_text(truth, *a.best);
    a.experimental_runs = n * reps;
    a.bill = formats::run_bill(truth);
    // The cost covers each replicate: 8 trials with 2 replicates at 25 a run cost 400.
    if (a.bill) a.spent = a.bill->run_cost * a.experimental_runs;
    return a;
}

}  // namespace classroom
