/*
 * Asks the questions that set up an array design on the message line, and keeps the answers in the
 * shared design and sheet objects. lay_out_responses runs the later questions in a fixed order:
 * response types, replicates, column layout and labels, then levels. The order matters because the
 * replicate limit reads the type count and the labels read the counts and column positions. Cells
 * hold coded levels until every level is answered; only then are they overwritten with physical
 * values. redo_levels works on those physical cells afterwards, swapping old values for new.
 */
#include "design/setup_dialogs.h"

#include "formats/design_file.h"
#include "pcsim/graphics.h"

#include "core/numbers.h"
#include "core/sheet_layout.h"
#include "core/state.h"
#include "ui/field_editor.h"
#include "ui/menu_line.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "worksheet/sheet_draw.h"

namespace vantor {

int ask_number_of_factors() {
    const std::string range = "[" + std::to_string(design.min_factors) + "-" + std::to_string(design.array_cols) + "]";
    // The answer field shifts right by 8 pixels for each character of the range, so "[3-7]" puts
    // it at 8 * 5 + 174 = 214.
    return ask_count("How many factors " + range + " : ", 8 * static_cast<int>(range.size()) + 174, design.min_factors,
                     design.array_cols);
}

// Needs at least one free column, because only a valid answer ends the loop; backing out of the
// field rings the bell and asks again.
int ask_factor_column(int factor_number) {
    std::string list;
    for (int c = 1; c <= design.array_cols; ++c) {
        if (design.col_has_factor[c]) continue;
        if (!list.empty()) list += ",";
        list += std::to_string(c);
    }
    const std::string number = std::to_string(factor_number);
    const std::string prompt = "Enter col for factor " + number + " [" + list + "] are available : ";
    // List and number both lengthen the prompt: "2,4,7" with factor 3 is 6 characters, so the
    // field starts at 342 + 48 = 390.
    const int field_x = 342 + 8 * static_cast<int>(list.size() + number.size());
    for (;;) {
        pcsim::outtextxy(kMessageX, kMessageY, prompt);
        std::string answer;
        const bool typed = edit_field(field_x, kMessageY, 9, answer);
        clear_message();
        long c = 0;
        if (typed && parse_integer(answer, c) && c >= 1 && c <= design.array_cols && !design.col_has_factor[c]) {
            // Marked before returning, so the list for the next factor no longer offers this
            // column.
            design.col_has_factor[c] = true;
            return static_cast<int>(c);
        }
        bell();
    }
}

int ask_response_types() { return ask_count(" How many response types [1-4] : ", 270, 1, kMaxTypes); }

int ask_replicates(int type) {
    // The limit depends on design.type_count, which must therefore be stored before this is
    // called.
    const int limit = formats::replicate_limit(type, design.type_count);
    const std::string text = std::string("for ") + type_letter(type) + " type  [1-" + std::to_string(limit) + "]";
    return ask_count("How many replicates " + text + " : ", 8 * static_cast<int>(text.size()) + 190, 1, limit);
}

namespace {

void empty_run_cells(int col) {
    for (int r = 1; r <= design.run_count; ++r) sheet.cells[r][col] = Cell{0.0, false};
}

// Response types and replicates; false when Esc backs out of the response types.
bool ask_types_and_replicates() {
    for (;;) {
        const int types = ask_response_types();
        if (types < 0) return false;
        design.type_count = static_cast<int16_t>(types);
        int t = 1;
        // Esc steps back one question: at type 2 it returns to type 1, and at type 1 it makes t 0,
        // which ends this loop and asks for the response types again. Only t == types + 1 means
        // every count was given.
        while (t >= 1 && t <= types) {
            const int r = ask_replicates(t);
            if (r < 0) {
                --t;
                continue;
            }
            design.replicates[t] = static_cast<int16_t>(r);
            ++t;
        }
        if (t > types) return true;
    }
}

void label_response_columns() {
    const Design& d = design;
    // Everything right of the array is cleared first, so labels of an earlier, wider layout do not
    // linger.
    for (int c = d.array_cols + 1; c <= kSheetCols; ++c) sheet.formats[c].label.clear();
    for (int t = 1; t <= d.type_count; ++t) {
        const std::string letter(1, type_letter(t));
        for (int i = 1; i <= d.replicates[t]; ++i)
            sheet.formats[d.first_rep_col[t] + i - 1].label = letter + std::to_string(i);
        sheet.formats[d.bar_col[t]].label = letter + "bar";
        sheet.formats[d.prd_col[t]].label = letter + "prd";
        sheet.formats[d.sd_col[t]].label = "SD";
        std::string sn = "S/N";
        if (d.factorial_variant && t == 3) sn = " ";
        if (d.factorial_variant && t == 4) sn = "";
        sheet.formats[d.sn_col[t]].label = sn;
    }
}

// Coded levels of the factor columns become the physical level values.
void write_levels_into_runs() {
    // Must run once for each freshly placed array: a second pass would take physical values for
    // codes, and a level of 50 would clamp to 1 and become the high level.
    for (int r = 1; r <= design.run_count; ++r)
        for (int c = 1; c <= design.array_cols; ++c) {
            if (!design.col_has_factor[c]) continue;
            // Codes -1, 0, 1 become indexes 0, 1, 2 (low, middle, high); rounding and clamping
            // keep the index inside the three levels whatever the cell holds.
            const int m = std::clamp(static_cast<int>(std::lround(sheet.cells[r][c].value)), -1, 1);
            sheet.cells[r][c].value = design.level_values[c][m + 1];
        }
}

void open_on_first_responses() {
    view.left_col = design.first_rep_col[1];
    view.top_row = 1;
    view.cur_col = view.cur_row = 1;
    for (int c = 1; c <= 4; ++c) sheet.formats[c].width = sheet.formats[c].decimals = 5;
    view.full_width = false;
    clear_right_half_with_divider();
    redraw_sheet(Redraw::Everything);
    // In this sequence the family is set only after all questions are answered; redo_levels
    // refuses to run unless is_array_family holds.
    design.family = DesignFamily::Array;
    view.focus = SheetFocus::Cursor;
    close_menus();
    draw_menu_line();
    draw_cursor_box();
}

// A column of the factor with this letter: one that carries a factor under that design
// name. The name recorded with the design is used, not the label shown, which Label Col
// may have changed (a factor column renamed "Bake" would otherwise take factor B's levels).
bool is_column_of_factor(int col, char letter) {
    const std::string& name = design.col_info[col].name;
    return design.col_has_factor[col] && !name.empty() && name[0] == letter;
}

}  // namespace

bool lay_out_responses() {
    for (int c = 1; c <= design.array_cols; ++c)
        if (sheet.formats[c].label == "*") empty_run_cells(c);
    redraw_sheet(Redraw::Everything);
    if (!ask_types_and_replicates()) return false;
    // Counts left by an earlier design with more types are zeroed before the columns are laid out.
    for (int t = design.type_count + 1; t <= kMaxTypes; ++t) design.replicates[t] = 0;
    lay_out_columns();
    label_response_columns();
    redraw_sheet(Redraw::Everything);
    design.current_type = 1;
    // Esc here leaves the new columns and labels in place, but the factor cells still hold their
    // codes.
    if (!ask_levels()) return false;
    write_levels_into_runs();
    open_on_first_responses();
    return true;
}

// Each letter is asked once, and its answer goes to every column that carries that factor. Values
// are stored as they are given, so an Esc part way leaves the earlier answers in
// design.level_values; a caller that needs the old ones must save them first.
bool ask_levels() {
    static const char* const kLevelNames[3] = {"Low ", "Mid ", " Hi "};
    int factors = 0;
    for (int c = 1; c <= design.array_cols; ++c) factors += design.col_has_factor[c];
    for (int f = 1; f <= factors; ++f) {
        const char letter = factor_letter(f);
        int own_col = 0;
        for (int c = 1; c <= design.array_cols && !own_col; ++c)
            if (is_column_of_factor(c, letter)) own_col = c;
        for (int k = 0; k < 3; ++k) {
            if (k == 1 && !has_middle_level(own_col)) continue;
            double value = 0;
            const std::string prompt = std::string(kLevelNames[k]) + "level for factor " + letter + " is : ";
            const RealAnswer answer = ask_real(prompt, 246, 9, value);
            if (answer == RealAnswer::Escape) return false;
            // An empty answer keeps the coded level: -1 for low, 0 for middle, 1 for high.
            if (answer == RealAnswer::Empty) value = k - 1;
            for (int c = 1; c <= design.array_cols; ++c)
                if (is_column_of_factor(c, letter)) design.level_values[c][k] = value;
        }
    }
    return true;
}

void redo_levels() {
    if (!is_array_family()) {
        any_key_message("Option not available... Any key to cont...");
        return;
    }
    // ask_levels overwrites level by level, so the copy serves both to undo an Esc and to
    // recognise the old values in the cells.
    std::memcpy(design.old_level_values, design.level_values, sizeof design.level_values);
    if (!ask_levels()) {
        std::memcpy(design.level_values, design.old_level_values, sizeof design.level_values);
    } else {
        for (int r = 1; r <= design.run_count; ++r)
            for (int c = 1; c <= design.array_cols; ++c) {
                if (!design.col_has_factor[c]) continue;
                double& v = sheet.cells[r][c].value;
                for (int k = 0; k < 3; ++k) {
                    // Without a middle level, that slot was never asked for and must not be
                    // matched against the cell.
                    if (k == 1 && !has_middle_level(c)) continue;
                    // Exact comparison works because the cells were copied from these same values;
                    // a cell that equals none of the old levels is left alone.
                    if (v == design.old_level_values[c][k]) {
                        v = design.level_values[c][k];
                        // Stops a new value from being matched again: when low 10 and high 20 are
                        // swapped, a cell of 10 becomes 20 and would otherwise turn back to 10.
                        break;
                    }
                }
            }
        redraw_sheet(Redraw::Everything);
    }
    clear_message();
}

}  // namespace vantor
