// The rows below the N runs of an array design's worksheet. Every row number there is
// counted here, from the run count N and the number of levels (two, or three):
//   N + 1       the grand mean (labels "Grand", "Ybar")
//   N + 2       the labels of the prediction equation ("Pred.", " Eqn ", "Pred")
//   N + 3       the prediction row: the settings the equation predicts at
//   N + 5 ...   the effect rows: for the mean, ln(SD) and S/N (D/2 in the factorial
//               variant) in turn, a row for every level (low, middle in three-level
//               designs, high), then an empty row
#pragma once

#include <array>

#include "core/state.h"

namespace vantor {

// Levels and statistics of the effect rows (and of the effect table), 1-based.
constexpr int kLowLevel = 1;
constexpr int kMiddleLevel = 2;
constexpr int kHighLevel = 3;
constexpr int kMeanStat = 1;
constexpr int kLnSStat = 2;
constexpr int kThirdStat = 3;  // S/N, or D/2 (at the low level only) in the factorial variant

struct WorksheetRows {
    int runs;    // N
    int levels;  // 2 or 3

    bool has_middle_level() const { return levels == 3; }
    int grand_mean_row() const { return runs + 1; }
    int equation_label_row() const { return runs + 2; }
    int prediction_row() const { return runs + 3; }
    // The row of a statistic (kMeanStat..kThirdStat) at a level (kLowLevel..kHighLevel; the
    // middle level only in three-level designs).
    int effect_row(int statistic, int level) const;
    // The last effect row that is written: the high level of S/N, or of ln(SD) in the
    // factorial variant, which writes no rows of its third statistic.
    int last_effect_row(bool factorial) const;
    // The rows of the twelve summary labels, 1-based as Design::label_text: the low and high
    // rows of the three statistics, the equation's three labels, the ln(SD) low row and the
    // grand mean's two labels.
    std::array<int, kLabelCount + 1> label_rows() const;
};

// The rows of the design in the worksheet (design.run_count, design.level_count). Both
// read design.
WorksheetRows worksheet_rows();
inline int prediction_row() { return worksheet_rows().prediction_row(); }

}  // namespace vantor
