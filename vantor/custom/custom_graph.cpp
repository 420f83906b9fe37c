/*
 * Runs the graph menu in two stages. The choose functions ask for columns and store them in
 * custom_graph; Draw works from that record later, so it reads the cells as they are at that
 * moment and makes its checks on the columns then. Bars, lines and a fit on one factor are drawn
 * beside the narrowed worksheet. A fit on several factors shows a table instead and then brings
 * the worksheet back.
 */
#include "custom/custom_graph.h"

#include "pcsim/graphics.h"

#include "core/state.h"
#include "custom/bar_line_graphs.h"
#include "custom/column_model.h"
#include "custom/regression_plot.h"
#include "regression/regression_report.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "worksheet/command_menus.h"
#include "worksheet/sheet_draw.h"
#include "worksheet/worksheet.h"

namespace vantor {

CustomGraph custom_graph;

// Value-initialising sets kind to None, the enumerator with value zero, so Draw asks for a choice
// first.
void reset_custom_graph() { custom_graph = CustomGraph{}; }

namespace {

const char* const kDrawHint = "Select the Draw option to view graphs...";

// view.abs_col is current only after locate_cursor, so the order of the two steps matters.
int cursor_column() {
    locate_cursor();
    return view.abs_col;
}

void confirm_choice(CustomGraph chosen) {
    custom_graph = chosen;
    any_key_message("Graph mode switched as requested... Any key to cont...");
    pcsim::outtextxy(kMessageX, kMessageY, kDrawHint);
}

void choose_bar() {
    highlight_entry(1);
    const int col = ask_column(cursor_column(), " bar");
    // A negative answer means the question was abandoned; custom_graph is untouched and the
    // earlier choice stays in force.
    if (col < 0) return;
    CustomGraph g{CustomGraphKind::Bar, {static_cast<int16_t>(col)}, 1, 0, 0, 0};
    confirm_choice(g);
}

// Up to four columns; the first is needed, Esc or Enter on an empty field ends the list.
void choose_lines() {
    highlight_entry(2);
    CustomGraph g{CustomGraphKind::Line, {}, 0, 0, 0, 0};
    for (int i = 1; i <= 4; ++i) {
        const int col = ask_column(i == 1 ? cursor_column() : -1, " line " + std::to_string(i));
        if (col < 0) break;
        g.columns[g.column_count++] = static_cast<int16_t>(col);
    }
    if (g.column_count > 0) confirm_choice(g);
}

// The response, then the first and last factor column (the last is the first by default:
// one factor is the plot, a range of them the multiple regression).
void choose_regression() {
    highlight_entry(3);
    const int response = ask_column(cursor_column(), " response");
    if (response < 0) return;
    const int first = ask_column(-1, " first factor");
    if (first < 0) return;
    const int last = ask_column(first, " last factor");
    if (last < 0) return;
    // The factors may be typed in either order: 7 then 4 is stored as 4..7. The range check and
    // the term count at Draw rely on first_factor <= last_factor. A response inside the range is
    // refused only there.
    CustomGraph g{CustomGraphKind::Regress,
                  {},
                  0,
                  static_cast<int16_t>(response),
                  static_cast<int16_t>(std::min(first, last)),
                  static_cast<int16_t>(std::max(first, last))};
    confirm_choice(g);
}

// The right half for a graph: the worksheet moves to the left half first.
void make_room_for_graph() {
    // After an earlier graph the worksheet may already be narrow; then only the right half needs
    // clearing.
    if (view.full_width) narrow_sheet();
    clear_rect(320, 1, 638, 177);
}

void draw_bar_or_lines() {
    const CustomGraph& g = custom_graph;
    std::vector<ColumnSeries> series;
    std::string problem;
    // The columns are read and checked before the right half is cleared, so a refusal leaves the
    // previous graph on the screen.
    if (!read_series(std::vector<int>(g.columns, g.columns + g.column_count), series, problem)) {
        any_key_message(problem);
        return;
    }
    make_room_for_graph();
    if (g.kind == CustomGraphKind::Bar)
        draw_bar_graph(series.front());
    else
        draw_line_graph(series);
}

bool regression_columns_sound() {
    const CustomGraph& g = custom_graph;
    if (g.response >= g.first_factor && g.response <= g.last_factor) {
        any_key_message("The response can't be a factor column! Any key to cont...");
        return false;
    }
    // The 2 counts the constant and the inclusive end of the range. build_column_model indexes by
    // term without a test of its own, so this check must come before it.
    if (g.last_factor - g.first_factor + 2 > kMaxTerms) {
        any_key_message("Too many terms for regression! Any key to cont...");
        return false;
    }
    return true;
}

const char* const kTooFewRows = "Fewer than two rows hold the response and the factors! Any key to cont...";

void draw_line_fit() {
    const CustomGraph& g = custom_graph;
    const LineFit fit = fit_line(g.response, g.first_factor);
    // Too few points are reported first, so the singular message appears only when there are at
    // least two.
    if (fit.points.size() < 2) {
        any_key_message(kTooFewRows);
    } else if (fit.singular) {
        any_key_message("Singular fit: the factor does not vary! Any key to cont...");
    } else {
        make_room_for_graph();
        draw_regression_plot(g.response, g.first_factor, fit);
    }
}

// The table over the whole screen, then the worksheet again.
void report_multiple_regression() {
    const CustomGraph& g = custom_graph;
    ModelMatrix x;
    ObservationTable y;
    RegressionModel model{};
    // Returning here leaves regression_model with the previous fit, because the new model is built
    // in a local and copied only after fitting.
    if (build_column_model(g.response, g.first_factor, g.last_factor, x, y, model) < 2) {
        any_key_message(kTooFewRows);
        return;
    }
    fit_regression(x, y, model);
    regression_model = model;
    show_regression_report(model);
    show_worksheet_again();
}

void draw_chosen_graph() {
    highlight_entry(4);
    switch (custom_graph.kind) {
        case CustomGraphKind::None: any_key_message("Choose Bar, Line or Regress first! Any key to cont..."); return;
        case CustomGraphKind::Bar:
        case CustomGraphKind::Line: draw_bar_or_lines(); break;
        case CustomGraphKind::Regress:
            if (!regression_columns_sound()) return;
            // Factors 4..4 give the plotted line, 4..6 the table.
            if (custom_graph.first_factor == custom_graph.last_factor)
                draw_line_fit();
            else
                report_multiple_regression();
            break;
    }
    // Refusals inside the drawing functions also arrive here, so the hint comes back after their
    // message; the two early returns above skip it.
    clear_message();
    pcsim::outtextxy(kMessageX, kMessageY, kDrawHint);
}

}  // namespace

void custom_graph_command(int letter) {
    pcsim::setcolor(pcsim::LIGHTGRAY);
    switch (letter) {
        case 'B': choose_bar(); break;
        case 'L': choose_lines(); break;
        case 'R': choose_regression(); break;
        case 'D': draw_chosen_graph(); break;
        default: break;
    }
    // Drawing may have changed the current colour, so it is set again on the way out.
    pcsim::setcolor(pcsim::LIGHTGRAY);
}

}  // namespace vantor
