/*
 * Runs vantor in this process on a string of keys and gives tests the means to build those keys
 * and to judge the outcome. The key builders only join text, which a test puts in front of its own
 * keys for a single run. What was drawn or rung is then searched for in the trace of the returned
 * result. state_dump takes no result: it reads the program's globals, so it has to be called
 * before another run changes them.
 */
#include "vantor_run.h"

#include <sstream>

#include "core/state.h"
#include "core/worksheet_rows.h"
#include "shell/program.h"

namespace vantor_test {

kalvemont_test::RunResult run_vantor(const std::string& script, const kalvemont_test::RunOptions& options) {
    return kalvemont_test::run_headless(vantor::run, script, options);
}

// The wait outlasts the title; x is the key that the information screen waits for.
std::string to_main_menu() { return "<wait 3000>x"; }

std::string menu_choice(const std::string& choice) { return "<wait 100>" + choice + "<Enter>"; }

// The leading 1 is the number of response types, followed by the replicates and one Enter for each
// level question.
std::string responses_and_default_levels(int replicates, int level_questions) {
    std::string s = "1<Enter>" + std::to_string(replicates) + "<Enter>";
    for (int i = 0; i < level_questions; ++i) s += "<Enter>";
    return s;
}

// Choice 1 opens the Taguchi menu and 2 takes the L8. Three factors of two levels ask 3 x 2 = 6
// level questions; another factor count would need another number here.
std::string l8_worksheet(int replicates) {
    return to_main_menu() + menu_choice("1") + menu_choice("2") + "3<Enter>" +
           responses_and_default_levels(replicates, 6);
}

int bells(const kalvemont_test::RunResult& r) { return static_cast<int>(r.trace_lines("bell").size()); }

// The count restarts at each line with the marker, so bells rung on the way to a screen are left
// out. Without the marker in the trace, all bells count.
int bells_after(const kalvemont_test::RunResult& r, const std::string& marker) {
    int n = 0;
    for (const std::string& line : r.trace) {
        if (line.find(marker) != std::string::npos) n = 0;
        if (line == "bell") ++n;
    }
    return n;
}

// Only lines that begin with "text " count, which leaves out the "put" lines of text mode. A line
// counts once, however often it holds the needle.
int count_text(const kalvemont_test::RunResult& r, const std::string& needle) {
    int n = 0;
    for (const std::string& line : r.trace)
        if (line.rfind("text ", 0) == 0 && line.find(needle) != std::string::npos) ++n;
    return n;
}

// Quotes and backslashes are escaped as in the trace, so "README.DOC" in quotes can be found. The
// whole line must match: part of a text, or another colour, gives false.
bool drew_text(const kalvemont_test::RunResult& r, int x, int y, int color, const std::string& s) {
    std::string quoted;
    for (char c : s) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    const std::string line =
        "text " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(color) + " \"" + quoted + "\"";
    for (const std::string& l : r.trace)
        if (l == line) return true;
    return false;
}

std::string state_dump() {
    using namespace vantor;
    std::ostringstream o;
    // 17 digits tell any two different doubles apart, so a tiny change still shows in the text.
    o.precision(17);
    for (int r = 1; r <= kSheetRows; ++r)
        for (int c = 1; c <= kSheetCols; ++c) {
            // A value left behind in a cell that is no longer filled is printed too, with the flag
            // 0.
            const Cell& x = sheet.cells[r][c];
            if (x.filled || x.value != 0)
                o << "cell " << r << "," << c << " " << x.value << " " << int(x.filled) << "\n";
        }
    for (int c = 1; c <= kSheetCols; ++c) {
        const ColumnFormat& f = sheet.formats[c];
        o << "format " << c << " " << int(f.width) << " " << int(f.decimals) << " '" << f.label << "'\n";
    }
    const Design& d = design;
    o << "family " << int(d.family) << " construction " << int(d.construction) << " focus " << int(view.focus)
      << " runs " << d.run_count << " cols " << d.array_cols << " types " << d.type_count << " levels " << d.level_count
      << " factors " << d.factor_count << " assigned " << d.assigned_factors << " min " << d.min_factors << " sn "
      << int(d.sn_mode) << " factorial " << int(d.factorial_variant) << " main " << int(d.main_effects_only) << " last "
      << d.last_col << " type " << d.current_type << " pred_row " << prediction_row() << " pending "
      << int(d.recalc_pending) << " pred " << int(d.pred_ready) << " in_use " << int(d.sheet_in_use) << "\n";
    // This loop and those below run to the fixed limits, not to the counts in use, so leftovers
    // beyond the current design also show.
    for (int t = 1; t <= kMaxTypes; ++t)
        o << "type " << t << " " << d.replicates[t] << " " << d.first_rep_col[t] << " " << d.last_rep_col[t] << " "
          << d.bar_col[t] << " " << d.prd_col[t] << " " << d.sd_col[t] << " " << d.sn_col[t] << "\n";
    for (int c = 1; c <= kMaxArrayCols; ++c) {
        o << "column " << c << " " << int(d.col_has_factor[c]) << " '" << d.col_info[c].name << "' "
          << int(d.col_info[c].factor) << " levels " << d.level_values[c][0] << " " << d.level_values[c][1] << " "
          << d.level_values[c][2] << " coded";
        for (int r = 1; r <= kMaxRuns; ++r) o << " " << int(d.coded[r][c]);
        o << "\n";
    }
    for (int g = 1; g <= kMaxGenerators; ++g) o << "word " << g << " " << d.generator_words[g] << "\n";
    for (int i = 1; i <= kLabelCount; ++i)
        o << "label " << i << " '" << d.label_text[i] << "' " << d.label_pos[i].row << "," << d.label_pos[i].col
          << "\n";
    o << "view " << view.top_row << " " << view.left_col << " " << view.cur_col << " " << view.cur_row << " "
      << int(view.full_width) << "\n";
    o << "menu " << menus.menu_id << " " << menus.menu_depth << " " << menus.menu_item << "\n";
    return o.str();
}

}  // namespace vantor_test
