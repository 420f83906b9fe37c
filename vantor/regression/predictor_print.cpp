/*
 * Turns the predictor's current state into text lines and sends them to the printer after a
 * confirmation. The lines follow predictor.order, so the terms must have been sorted before. The
 * prediction is computed anew from the current settings and m marks, not taken from the screen.
 */
#include "regression/predictor_print.h"

#include "pcsim/graphics.h"

#include "core/state.h"
#include "core/text_format.h"
#include "regression/model_settings.h"
#include "regression/predictor_screen.h"
#include "regression/predictor_state.h"
#include "regression/regression_model.h"
#include "ui/field_editor.h"
#include "ui/printer.h"
#include "ui/screen.h"

namespace vantor {

std::vector<std::string> predictor_printout() {
    const RegressionModel& model = regression_model;
    std::vector<std::string> lines = {"           Model Results", "", "Effct Coeff  p2t    Hi    Low    Expr ", "",
                                      "Const " + fit_real(model.coefficients[1], 5)};
    const int p = std::clamp<int>(model.term_count, 1, kMaxTerms);
    for (int d = 2; d <= p; ++d) {
        const int q = predictor.order[d];
        const EffectRow& e = predictor.rows[q];
        std::string line = pad_text(term_name(q), 5, true) + " " + fit_real(model.coefficients[q], 5) + " " +
                           fit_real(model.p_values[q], 5);
        // Three settings of six characters, each after a space, make 21; the same number of blanks
        // keeps the m character of an interaction in line.
        line += is_main_effect(q) ? " " + fit_real(e.hi, 6) + " " + fit_real(e.low, 6) + " " + fit_real(e.exp, 6)
                                  : std::string(21, ' ');
        lines.push_back(line + e.m);
    }
    lines.push_back("");
    lines.push_back(prediction_label() + real_text(predict_at_settings(), 10, 2));
    return lines;
}

void print_predictor_table() {
    clear_rect(2, 170, 638, 198);
    draw_text(kMessageX, kMessageY, pcsim::LIGHTGRAY, "Print the table? (Y or N):");
    std::string answer;
    edit_field(230, kMessageY, 1, answer);
    // An empty answer reads as the terminating null character and so counts as No. The cast is
    // needed because toupper is undefined for negative char values.
    if (std::toupper(static_cast<unsigned char>(answer[0])) == 'Y') {
        clear_message();
        if (wait_for_printer("Printer not ready!  Please fix and hit any key to cont. (Esc to abort)")) {
            print_lines(predictor_printout());
        }
    }
    // Reached on every path, also after No or an abandoned print, because the instruction strip
    // was cleared for the question.
    show_instructions();
}

}  // namespace vantor
