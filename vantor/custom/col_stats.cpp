#include "custom/col_stats.h"

#include "core/column_rules.h"
#include "core/state.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "worksheet/command_menus.h"
#include "worksheet/sheet_draw.h"
#include "worksheet/worksheet.h"

namespace vantor {
namespace {

struct StatEntry {
    int letter;
    ColumnStat stat;
    const char* name;  // the menu entry, also the label of a result column without one
};

const StatEntry kEntries[] = {{'A', ColumnStat::Add, "Add"},
                              {'M', ColumnStat::Mean, "Mean"},
                              {'D', ColumnStat::Dev, "Dev"},
                              {'S', ColumnStat::SignalToNoise, "S/N"},
                              {'V', ColumnStat::Variance, "Var"}};

// The mode of an S/N rule: the design's mode, or the one typed; false on Esc.
bool choose_sn_mode() {
    const int d = ask_sn_mode_digit();
    clear_message();
    if (d < 0) return false;
    if (d > 0) design.sn_mode = static_cast<SnMode>(d);
    return true;
}

// The columns of the rule, each asked with a default: the cursor's column, the first
// source, the column after the last; false when one is abandoned.
bool ask_rule_columns(ColumnRule& rule) {
    locate_cursor();
    const int first = ask_column(view.abs_col, " first source");
    if (first < 0) return false;
    const int last = ask_column(first, " last source");
    if (last < 0) return false;
    rule.first = static_cast<int16_t>(std::min(first, last));
    rule.last = static_cast<int16_t>(std::max(first, last));
    const int result = ask_column(rule.last < kSheetCols ? rule.last + 1 : -1, " result");
    if (result < 0) return false;
    rule.result = static_cast<int16_t>(result);
    return true;
}

}  // namespace

void col_stats_command(int letter) {
    const StatEntry* entry = nullptr;
    for (const StatEntry& e : kEntries)
        if (e.letter == letter) entry = &e;
    if (!entry) return;
    highlight_entry(static_cast<int>(entry - kEntries) + 1);
    if (entry->stat == ColumnStat::SignalToNoise && !choose_sn_mode()) return;
    ColumnRule rule{entry->stat, 0, 0, 0, design.sn_mode};
    if (!ask_rule_columns(rule)) return;
    if (!rule_is_sound(rule)) {
        any_key_message("The result column can't be a source column! Any key to cont...");
        return;
    }
    remember_column_rule(rule);
    apply_column_rule(rule);
    std::string& label = sheet.formats[rule.result].label;
    if (label.empty()) label = entry->name;
    redraw_sheet(Redraw::CellsAndHeader);
    draw_cursor_box();
}

}  // namespace vantor
