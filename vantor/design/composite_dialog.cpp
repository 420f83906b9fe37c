/*
 * Takes a design that already has its coded runs in the worksheet and completes it by questions,
 * each answer shown at once by a redraw. use_coded_runs has to come first: it sets the run and
 * factor counts that the questions and set_factor_row read from the shared design record. The
 * questions are nested loops, so a cancelled answer falls back to the one before it.
 */
#include "design/composite_dialog.h"

#include "pcsim/graphics.h"

#include "ui/menu_line.h"
#include "ui/prompts.h"
#include "worksheet/sheet_draw.h"

namespace vantor {
namespace {

constexpr int kMaxReplicates = 20;

void empty_factor_rows(int from, int to) {
    for (int r = from; r <= to; ++r)
        for (int c = 1; c <= design.factor_count; ++c) sheet.cells[r][c] = Cell{0.0, false};
}

// The response columns follow the factors directly. With 3 factors and 2 replicates, Y1 and Y2
// take columns 4 and 5, Ybar 6, Yprd 7, SD 8 and Sprd 9, which is also last_col. Labels right of
// the factors are cleared first, so a smaller second answer leaves none from a larger one.
void lay_out_responses(int replicates) {
    Design& d = design;
    const int f = d.factor_count;
    for (int c = f + 1; c <= kSheetCols; ++c) sheet.formats[c].label.clear();
    d.type_count = 1;
    d.replicates[1] = static_cast<int16_t>(replicates);
    d.first_rep_col[1] = static_cast<int16_t>(f + 1);
    d.last_rep_col[1] = static_cast<int16_t>(f + replicates);
    d.bar_col[1] = static_cast<int16_t>(f + replicates + 1);
    d.prd_col[1] = static_cast<int16_t>(f + replicates + 2);
    d.sd_col[1] = static_cast<int16_t>(f + replicates + 3);
    d.sn_col[1] = static_cast<int16_t>(f + replicates + 4);
    d.last_col = d.sn_col[1];
    for (int i = 1; i <= replicates; ++i) sheet.formats[f + i].label = "Y" + std::to_string(i);
    sheet.formats[d.bar_col[1]].label = "Ybar";
    sheet.formats[d.prd_col[1]].label = "Yprd";
    sheet.formats[d.sd_col[1]].label = "SD";
    sheet.formats[d.sn_col[1]].label = "Sprd";
    d.family = DesignFamily::CentralComposite;
    view.focus = SheetFocus::Cursor;
    d.level_count = 3;
}

// Centre points, replicates and the last question.
bool ask_design_questions(LastQuestion last_question) {
    // Taken once, before the loop, because run_count grows with the centre points. With 8 runs, an
    // answer of 3 fills rows 9 to 11; a later answer of 2 empties rows 9 to 18, fills 9 and 10 and
    // sets run_count to 10.
    const int base_runs = design.run_count;
    for (;;) {
        const int centre = ask_count("How many center points (1-10): ", 254, 1, kMaxCentrePoints);
        if (centre < 0) return false;
        // A new answer replaces the centre points of the answer before.
        empty_factor_rows(base_runs + 1, base_runs + kMaxCentrePoints);
        for (int r = base_runs + 1; r <= base_runs + centre; ++r) set_factor_row(r, 0, 0);
        design.run_count = static_cast<int16_t>(base_runs + centre);
        redraw_sheet(Redraw::Everything);
        for (;;) {
            const int replicates = ask_count("How many replicates : ", 182, 1, kMaxReplicates);
            if (replicates < 0) break;
            lay_out_responses(replicates);
            redraw_sheet(Redraw::Everything);
            if (last_question != nullptr && !last_question()) continue;
            design.type_count = 1;
            design.current_type = 1;
            close_menus();
            draw_menu_line();
            return true;
        }
    }
}

}  // namespace

// Columns count from 1, so an axial_factor of 0 matches none and the whole row becomes 0. The
// cells are marked filled, which tells these zeros from empty cells.
void set_factor_row(int row, int axial_factor, double value) {
    for (int c = 1; c <= design.factor_count; ++c) sheet.cells[row][c] = Cell{c == axial_factor ? value : 0.0, true};
}

void use_coded_runs(const CodedRuns& runs, CompositeConstruction construction) {
    Design& d = design;
    const int f = runs.factors;
    d.construction = construction;
    d.run_count = runs.runs;
    d.factor_count = d.array_cols = d.min_factors = d.assigned_factors = static_cast<int16_t>(f);
    // Runs over every array column, not just the first f, so that nothing of a wider earlier
    // design stays in the record.
    for (int c = 1; c <= kMaxArrayCols; ++c) {
        d.col_has_factor[c] = c <= f;
        d.col_info[c] = c <= f ? ColumnInfo{std::string(1, factor_letter(c)), true} : ColumnInfo{};
    }
    for (int c = 1; c <= f; ++c) sheet.formats[c].label = std::string(1, factor_letter(c));
    for (int r = 1; r <= runs.runs; ++r)
        for (int c = 1; c <= f; ++c) sheet.cells[r][c] = Cell{static_cast<double>(runs.levels[r][c]), true};
}

bool ask_composite_questions(LastQuestion last_question) {
    pcsim::cleardevice();
    view.full_width = true;
    draw_frame();
    for (int c = 1; c <= 10; ++c) sheet.formats[c].width = sheet.formats[c].decimals = 5;
    redraw_sheet(Redraw::Everything);
    return ask_design_questions(last_question);
}

}  // namespace vantor
