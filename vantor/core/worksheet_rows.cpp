/*
 * Turns the run and level counts of a design into the row numbers of its effect rows and summary
 * labels, with the spacing of the effect rows worked out in effect_row alone.
 */
#include "core/worksheet_rows.h"

namespace vantor {

int WorksheetRows::effect_row(int statistic, int level) const {
    const int per_statistic = has_middle_level() ? 4 : 3;  // its levels and the empty row
    const int place = level == kLowLevel ? 0 : level == kHighLevel ? per_statistic - 2 : 1;
    // With 8 runs, the high level of ln(SD) is row 8 + 5 + 3 + 1 = 17 for two levels and 8 + 5 + 4
    // + 2 = 19 for three.
    return runs + 5 + (statistic - 1) * per_statistic + place;
}

int WorksheetRows::last_effect_row(bool factorial) const {
    return effect_row(factorial ? kLnSStat : kThirdStat, kHighLevel);
}

std::array<int, kLabelCount + 1> WorksheetRows::label_rows() const {
    const int equation = equation_label_row();
    return {0,
            effect_row(kMeanStat, kLowLevel),
            effect_row(kMeanStat, kHighLevel),
            effect_row(kLnSStat, kLowLevel),
            effect_row(kLnSStat, kHighLevel),
            effect_row(kThirdStat, kLowLevel),
            effect_row(kThirdStat, kHighLevel),
            equation,
            equation,
            equation,
            effect_row(kLnSStat, kLowLevel),
            grand_mean_row(),
            grand_mean_row()};
}

WorksheetRows worksheet_rows() { return WorksheetRows{design.run_count, design.level_count}; }

}  // namespace vantor
