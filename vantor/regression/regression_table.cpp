/*
 * Turns the terms of a fit into lines of fixed-width text, which are drawn on the screen or
 * collected for the printer. Both outputs share the title, the summary and term_line; they differ
 * in the label put before the numbers and in the layout, two columns on the screen and one on
 * paper. Terms count from 1, and term 1 is the constant. The global design picks titles and
 * labels, so it must still describe the worksheet the model was fitted to.
 */
#include "regression/regression_table.h"

#include "pcsim/graphics.h"

#include "core/state.h"
#include "core/text_format.h"
#include "ui/screen.h"

namespace vantor {
namespace {

constexpr int kLeftColumnTerms = 15;

// One character "  X ", two " XY ", three `three`, four or more unchanged.
std::string padded(const std::string& name, const std::string& three) {
    switch (name.size()) {
        case 1: return "  " + name + " ";
        case 2: return " " + name + " ";
        case 3: return three;
        default: return name;
    }
}

// Picks the label by the position of q: with three squared terms, q 2 to 4 are linear, 5 to 7 are
// squares and 8 onward the remaining terms. A one-letter name gives four characters in the first
// two groups.
std::string ccd_label(const RegressionModel& model, int q) {
    if (q == 1) return "Cnst";
    if (design.main_effects_only) {
        // Columns are counted without the constant, so term 2 takes the name of column 1.
        const std::string& name = design.col_info[q - 1].name;
        const std::string four = name.substr(0, std::min<size_t>(name.size(), 4));
        return padded(four, four + " ");
    }
    const int f = model.squared_terms;
    const std::string& name = model.term_names[q];
    if (q <= f + 1) return "  " + name + " ";
    if (q <= 2 * f + 1) return " " + name.substr(0, 1) + "sq";
    return " " + name + " ";
}

}  // namespace

std::string table_title(const RegressionModel& model) {
    // Deviation is tested before the design family, so a deviation fit has this title in a custom
    // worksheet too.
    if (model.response_kind == ResponseKind::Deviation) return "Regression Output for Std Dev, Coded";
    switch (design.family) {
        case DesignFamily::Array: break;
        case DesignFamily::CentralComposite: return "Regression Output for Yi, Coded";
        case DesignFamily::Custom: return "Regression of " + model.response_name.substr(0, 8) + ", Uncoded";
    }
    return std::string("Regression Output for ") + type_letter(design.current_type) + "i, Coded";
}

std::string fit_summary(const RegressionModel& model) {
    return "  Rsq = " + fit_real(model.rsq, 8) + "   F = " + fit_real(model.f, 8);
}

std::string rows_used_text(const RegressionModel& model) { return "Rows = " + std::to_string(model.used_runs); }

// The terms of array designs and of custom worksheets are named by their columns; those of
// central composite designs by their factors.
std::string screen_label(const RegressionModel& model, int q) {
    if (is_central_composite()) return ccd_label(model, q);
    const std::string& name = model.term_names[q];
    return padded(name, " " + name);
}

std::string paper_label(const RegressionModel& model, int q) {
    if (is_central_composite()) return ccd_label(model, q);
    const std::string& name = model.term_names[q];
    return name.size() < 4 ? pad_text(name, 4, true) : name;
}

std::string term_line(const RegressionModel& model, int q, const std::string& label) {
    std::string line = label + " " + fit_real(model.coefficients[q], 7) + " " + fit_real(model.t[q], 7);
    // The nine blanks match a blank, a seven-wide tolerance and another blank, which keeps the
    // constant's p value in its column.
    line += q == 1 ? std::string(9, ' ') : " " + fit_real(model.tolerances[q], 7) + " ";
    return line + fit_real(model.p_values[q], 7);
}

void draw_regression_table(const RegressionModel& model) {
    clear_rect(1, 1, 638, 177);
    pcsim::setcolor(pcsim::LIGHTGRAY);
    pcsim::outtextxy(10, 10, table_title(model));
    pcsim::outtextxy(290, 10, fit_summary(model));
    // A custom worksheet's fit leaves out the rows where a column is blank.
    if (is_custom_sheet()) pcsim::outtextxy(546, 10, rows_used_text(model));
    pcsim::outtextxy(5, 22, "Effct  Coeff     t     tol  P(2 tail)   Effct  Coeff     t     tol  P(2 tail)");
    for (int q = 1; q <= model.term_count; ++q) {
        const bool left = q <= kLeftColumnTerms;
        const int x = left ? 5 : 320;
        // Term 1 lands on row 33 and term 15 on row 173, within the cleared area; term 16 starts
        // again at row 33 in the right column.
        const int y = 23 + 10 * (left ? q : q - kLeftColumnTerms);
        pcsim::outtextxy(x, y, term_line(model, q, screen_label(model, q)));
    }
}

std::vector<std::string> regression_printout(const RegressionModel& model) {
    const std::string rows = is_custom_sheet() ? "   " + rows_used_text(model) : "";
    std::vector<std::string> lines = {"     " + table_title(model) + fit_summary(model) + rows, "",
                                      "Efct Coeff      t     tol  P(2 tail)", ""};
    for (int q = 1; q <= model.term_count; ++q) lines.push_back(term_line(model, q, paper_label(model, q)));
    return lines;
}

}  // namespace vantor
