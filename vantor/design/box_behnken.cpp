/*
 * Generates Box-Behnken runs, builds a design from them and recognises one already in the
 * worksheet. box_behnken_runs serves both building and recognition, so a change to its run order
 * also changes which stored designs are accepted.
 */
#include "design/box_behnken.h"

namespace vantor {
namespace {

constexpr int kMinFactors = 3;
constexpr int kMaxFactors = 4;

int pair_count(int factors) { return factors * (factors - 1) / 2; }

}  // namespace

CodedRuns box_behnken_runs(int factors) {
    // Zeroing everything puts the factors outside a pair at their middle level; an unsupported
    // factor count returns with 0 runs.
    CodedRuns runs{};
    if (factors < kMinFactors || factors > kMaxFactors) return runs;
    runs.factors = static_cast<int16_t>(factors);
    // The pairs in the order AB, AC, AD, BC, BD, CD; three factors use those without D.
    static const int kPairs[6][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
    static const int8_t kCorners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    int r = 0;
    for (const auto& pair : kPairs) {
        // The second number of a pair is the larger, so testing it alone is enough: three factors
        // keep AB, AC and BC, which gives 12 runs.
        if (pair[1] > factors) continue;
        for (const auto& corner : kCorners) {
            ++r;
            runs.levels[r][pair[0]] = corner[0];
            runs.levels[r][pair[1]] = corner[1];
        }
    }
    runs.runs = static_cast<int16_t>(r);
    return runs;
}

bool build_box_behnken(int factors) {
    // Passing nullptr leaves out the alpha question that the composite designs ask.
    use_coded_runs(box_behnken_runs(factors), CompositeConstruction::BoxBehnken);
    return ask_composite_questions(nullptr);
}

bool holds_box_behnken_runs() {
    const Design& d = design;
    const int f = d.factor_count;
    if (!is_central_composite() || d.main_effects_only || f < kMinFactors || f > kMaxFactors || d.array_cols != f)
        return false;
    const int corner_runs = 4 * pair_count(f);
    // Runs beyond the corners must be centre points: 15 runs of 3 factors leave 15 - 12 = 3.
    const int centre = d.run_count - corner_runs;
    if (centre < 1 || centre > kMaxCentrePoints) return false;
    const CodedRuns runs = box_behnken_runs(f);
    for (int r = 1; r <= d.run_count; ++r)
        for (int c = 1; c <= f; ++c) {
            const Cell& cell = sheet.cells[r][c];
            const int level = r <= corner_runs ? runs.levels[r][c] : 0;
            // Exact comparison works because -1, 0 and 1 have exact double values.
            if (!cell.filled || cell.value != level) return false;
        }
    return true;
}

}  // namespace vantor
