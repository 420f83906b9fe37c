// Times the statistics of the analyses: the analysis of effects of an L16 with three
// replicates (the runs summarised, the effect table built and the effects ranked with their
// F ratios), one two-tailed p value, the tolerances of the largest custom fit (50 rows, 27
// terms) and that whole fit. Each figure is the best and the median of many rounds; run by
// tools/stats_benchmark.sh in a Release build. Not a test: it prints the figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "pcsim/machine.h"

#include "analysis/analysis_kind.h"
#include "analysis/effect_ranking.h"
#include "analysis/effect_table.h"
#include "core/sheet_layout.h"
#include "core/state.h"
#include "design/arrays.h"
#include "regression/least_squares.h"
#include "regression/t_distribution.h"
#include "worksheet/recalculation.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double best, median;
};

// Each round runs `step` `per_round` times; the figures are per step, in microseconds.
template <typename Step>
Figures time_us(int rounds, int per_round, Step step) {
    std::vector<double> us;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        for (int j = 0; j < per_round; ++j) step();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / per_round);
    }
    std::sort(us.begin(), us.end());
    return Figures{us.front(), us[us.size() / 2]};
}

// A fixed sequence of numbers in [0, 1), the same on every run.
double next_number(unsigned& state) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
}

// L16 (Taguchi), one response type of three replicates, every replicate typed.
void l16_design() {
    using namespace vantor;
    initialize_state();
    reset_worksheet();
    reset_effect_table();
    const int item = 5;
    const ArraySpec& a = array_spec(item);
    design.array_cols = a.cols;
    design.run_count = a.runs;
    design.level_count = a.levels;
    design.factorial_variant = false;
    design.type_count = 1;
    design.current_type = 1;
    design.replicates[1] = 3;
    design.sn_mode = SnMode::NominalTheBest;
    lay_out_columns();
    fill_coded_matrix(item, false);
    unsigned state = 1;
    for (int r = 1; r <= a.runs; ++r)
        for (int c = design.first_rep_col[1]; c <= design.last_rep_col[1]; ++c)
            sheet.cells[r][c] = {10 + 5 * next_number(state), 1};
}

double analysis_sink = 0;

void analyze_effects_once() {
    vantor::recalc_array();
    vantor::build_effect_table();
    analysis_sink += vantor::rank_effects(vantor::AnalysisKind::MeanAnova).vmax;
}

// 50 rows, the constant and 26 terms of numbers without a pattern, one observation a row.
void custom_fit(vantor::ModelMatrix& x, vantor::ObservationTable& y) {
    unsigned state = 7;
    x.rows = y.rows = experiments::kMaxFitRows;
    x.terms = 27;
    for (int k = 1; k <= x.rows; ++k) {
        x.x[k][1] = 1;
        for (int j = 2; j <= x.terms; ++j) x.x[k][j] = 20 * next_number(state) - 10;
        y.y[k].assign(1, 100 * next_number(state));
    }
}

int bench(int, char**) {
    l16_design();
    const Figures effects = time_us(200, 1000, analyze_effects_once);

    const double ts[6] = {0.3, 1.7, 2.9, 5.5, 12.0, 40.0};
    const int dfs[6] = {1, 3, 7, 22, 47, 300};
    double p_sink = 0;
    int call = 0;
    const Figures p_value = time_us(200, 6000, [&] {
        p_sink += 2 * vantor::t_tail(ts[call % 6], dfs[(call / 6) % 6]);
        ++call;
    });

    static vantor::ModelMatrix x;
    static vantor::ObservationTable y;
    static vantor::RegressionModel model;
    custom_fit(x, y);
    double tolerances[experiments::kMaxTerms + 1] = {};
    const Figures tolerance = time_us(200, 5, [&] { vantor::compute_tolerances(x, tolerances); });
    const Figures fit = time_us(200, 5, [&] { vantor::fit_regression(x, y, model); });

    std::printf("statistics (best / median of 200 rounds):\n");
    std::printf("  analysis of effects, L16 x 3 replicates %8.3f / %8.3f us per analysis\n", effects.best,
                effects.median);
    std::printf("  two-tailed p value                      %8.3f / %8.3f us per call\n", p_value.best, p_value.median);
    std::printf("  tolerances of the 50 x 27 custom fit    %8.4f / %8.4f ms\n", tolerance.best / 1000,
                tolerance.median / 1000);
    std::printf("  whole 50 x 27 custom fit                %8.4f / %8.4f ms\n", fit.best / 1000, fit.median / 1000);
    // Printed so the compiler keeps every computation, and as a check that a change keeps the results.
    std::printf("  (checks: %.9g %.9g %.12g %.12g)\n", analysis_sink / (200 * 1000), p_sink, tolerances[2],
                model.p_values[5]);
    return 0;
}

}  // namespace

int main() {
    pcsim::Settings settings;
    settings.video = pcsim::Video::Headless;
    return pcsim::run_program(settings, bench, 0, nullptr);
}
