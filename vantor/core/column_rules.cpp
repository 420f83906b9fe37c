/*
 * Keeps a list of rules that fill result columns of the sheet from source columns, and runs them.
 * Remembering a rule changes only the list; cells change when a rule is applied, and that is also
 * where soundness is tested.
 */
#include "core/column_rules.h"

namespace vantor {

ColumnRules column_rules;

namespace {

bool in_range(int v, int low, int high) { return v >= low && v <= high; }

}  // namespace

bool rule_is_sound(const ColumnRule& r) {
    const int stat = static_cast<int>(r.stat);
    const int mode = static_cast<int>(r.sn_mode);
    return in_range(stat, 1, 5) && in_range(mode, 1, 3) && in_range(r.first, 1, kSheetCols) &&
           in_range(r.last, r.first, kSheetCols) && in_range(r.result, 1, kSheetCols) &&
           !in_range(r.result, r.first, r.last);
}

void forget_column_rules() { column_rules.count = 0; }

void remember_column_rule(const ColumnRule& rule) {
    ColumnRules& all = column_rules;
    int kept = 0;
    // Compacts in place, which works because kept never passes i. With results 7, 9, 8 stored, a
    // new rule for 9 leaves 7, 8, 9.
    for (int i = 0; i < all.count; ++i)
        if (all.rules[i].result != rule.result) all.rules[kept++] = all.rules[i];
    all.rules[kept++] = rule;
    all.count = static_cast<int16_t>(kept);
}

void apply_column_rule(const ColumnRule& rule) {
    if (!rule_is_sound(rule)) return;
    std::vector<double> values;
    for (int r = 1; r <= kSheetRows; ++r) {
        values.clear();
        for (int c = rule.first; c <= rule.last; ++c)
            if (sheet.cells[r][c].filled) values.push_back(sheet.cells[r][c].value);
        const std::optional<double> v = column_statistic(rule.stat, values, rule.sn_mode);
        // An absent statistic empties the cell, so no result of an earlier run stays behind.
        sheet.cells[r][rule.result] = v ? Cell{*v, true} : Cell{0.0, false};
    }
}

void recompute_column_rules() {
    for (int i = 0; i < column_rules.count; ++i) apply_column_rule(column_rules.rules[i]);
}

}  // namespace vantor
