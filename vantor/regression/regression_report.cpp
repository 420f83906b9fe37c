/*
 * Runs the closing dialogue of a fit in a fixed sequence: the table, a notice about confounded
 * terms, then a printout that either of two prompts can call off.
 */
#include "regression/regression_report.h"

#include "regression/regression_table.h"
#include "ui/printer.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace vantor {
namespace {

void offer_printout(const RegressionModel& model) {
    if (ask_one_character("Print the table? (Y or N):", 230) != 'Y') return;
    clear_message();
    if (!wait_for_printer("Printer not ready!  Please fix and hit any key to cont. (Esc to abort)")) return;
    print_lines(regression_printout(model));
}

}  // namespace

void show_regression_report(const RegressionModel& model) {
    draw_regression_table(model);
    // Terms are numbered from 1, so the search starts at confounded[1] and its end pointer lies
    // one past confounded[term_count].
    if (std::any_of(model.confounded + 1, model.confounded + model.term_count + 1, [](bool c) { return c; }))
        any_key_message("Some terms are confounded and were left out of the fit! Any key to cont...");
    offer_printout(model);
}

}  // namespace vantor
