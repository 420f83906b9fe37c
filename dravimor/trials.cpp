/*
 * Fills the trial table with factor settings, simulates a response for each row and lists the
 * results. The rows come either from an L8 laid out in one go or from settings typed run by run,
 * and both ways ask the budget before they add rows and charge what they add. Responses are
 * generated in one pass after the last row is in place, and an L8 is then also written to the file
 * named at the start. The charges live in the budget, not in the table, so they add up over
 * repeated calls.
 */
#include "trials.h"

#include "formats/design_file.h"
#include "pcsim/console.h"
#include "pcsim/graphics.h"

#include "console_io.h"
#include "definition.h"
#include "factor_settings.h"
#include "l8_design_file.h"
#include "line_editor.h"
#include "response_generator.h"
#include "results_table.h"
#include "save_name_dialog.h"
#include "trial_budget.h"
#include "trial_table.h"

namespace dravimor {

namespace {

// True only for Y or y; any other key means no. Two factors also give false, which sends the
// caller on to typed runs.
bool ask_l8_export() {
    pcsim::textcolor(pcsim::BROWN);
    pcsim::clrscr();
    pcsim::gotoxy(10, 10);
    if (simulation.factor_count == 2) {
        pcsim::cputs("Direct Taguchi output not supported for 2 factors. Any key to cont.");
        wait_key();
        return false;
    }
    pcsim::cputs("Output directly to Vantor L8 file format? <Y or N> ");
    const int key = read_key();
    return key == 'Y' || key == 'y';
}

int ask_replications() {
    pcsim::clrscr();
    put_at(10, 10, "Enter number of response replications (1..20) ");
    for (;;) {
        // Asks again until the number is in range. An L8 has 8 runs, so 20 replications take 160
        // rows and fit the 200 of the table.
        const long reps = edit_whole(" ", 58, 10, 2);
        if (reps >= 1 && reps <= 20) return static_cast<int>(reps);
    }
}

void lay_out_l8(int reps) {
    trials.run_count = static_cast<int16_t>(kL8Runs * reps);
    for (int i = 1; i <= kL8Runs; ++i)
        for (int j = 1; j <= reps; ++j)
            for (int f = 1; f <= simulation.factor_count; ++f) {
                // Replicates of one L8 run lie next to each other: with 3 replications, run 2
                // fills rows 4 to 6. l8_design_file gets the responses in this row order.
                const int r = (i - 1) * reps + j;
                const bool high = l8_sign(i, f) > 0;
                trials.natural[r][f] = high ? simulation.high[f] : simulation.low[f];
                trials.coded[r][f] = high ? 1 : -1;
            }
}

// The number of replications of a typed run: a non-negative number, to the nearest whole.
int ask_copies(int k) {
    clear_rows(k + 8, k + 8);
    put_at(5, k + 9, "How many replications: ");
    put_at(5, k + 10, "(Enter 0 to cancel this entry)");
    for (;;) {
        const double n = edit_real_blank("  ", 28, k + 9, 2);
        // The sign is tested before rounding, so -0.4 is refused while 0.4 becomes 0 and cancels
        // the entry. Halves round up: 2.5 gives 3.
        if (n >= 0) return static_cast<int>(std::lround(n));
        beep();
    }
}

constexpr const char* kOverBudget = "Over budget! Any key to cont...";

// A billed session's cost so far, on the free row between the run total and the question.
void show_cost_so_far() {
    // Cleared first, since the row may still hold the longer refusal text.
    clear_rows(21, 21);
    put_at(1, 21, cost_so_far_line());
}

// Charges the L8's runs when the budget allows them. With a bill the replications screen
// then says what the trials cost so far, after the refusal when they would pass the budget.
bool charge_l8(int reps) {
    // Runs are charged all or none. At a cost of 5 and a budget of 100 with nothing spent, 2
    // replications (16 runs, 80) pass and 3 (24 runs, 120) are refused. Without a bill the runs
    // are still counted, but no screen is shown.
    const bool allowed = budget_allows(kL8Runs * reps);
    if (allowed) charge_runs(kL8Runs * reps);
    if (!budget.bill) return true;
    if (!allowed) {
        put_at(1, 21, kOverBudget);
        wait_key();
    }
    show_cost_so_far();
    put_at(1, 22, "Any key to cont...");
    wait_key();
    return allowed;
}

bool ask_more_runs() {
    for (;;) {
        put_at(1, 22, "Do you want any more runs? [Y or N]: ");
        pcsim::clreol();
        const char answer = edit_letter(' ', 38, 22);
        if (answer == 'Y' || answer == 'N') return answer == 'Y';
        beep();
    }
}

void type_runs() {
    const int k = simulation.factor_count;
    do {
        // The first row the entry would fill. A canceled entry leaves run_count alone, so the same
        // number is offered again.
        const int run = trials.run_count + 1;
        pcsim::clrscr();
        pcsim::cprintf("Enter factor settings for the %d factors.\n\n", k);
        pcsim::gotoxy(5, 3);
        pcsim::clreol();
        pcsim::cputs("For run number " + number(run));
        double setting[kMaxFactors + 1] = {};
        for (int i = 1; i <= k; ++i) setting[i] = ask_factor_setting(i, i + 7, QualitativeNotice::LineBelow);
        const int copies = ask_copies(k);
        // Filling the table exactly is allowed: with 198 runs, 2 copies fit and 3 do not.
        const bool table_full = trials.run_count + copies > kMaxRuns;
        // An entry the budget cannot pay for is withdrawn as if it had 0 replications.
        const bool over_budget = !table_full && !budget_allows(copies);
        if (copies == 0 || table_full || over_budget) {
            if (table_full)
                put_at(1, 18,
                       "The table holds " + number(kMaxRuns) + " runs: the entry for run " + number(run) +
                           " is canceled.");
            else
                put_at(1, 18, "Factors for run " + number(run) + " canceled.");
            put_at(1, 20, "You still have a total of " + number(trials.run_count) + " runs.");
            if (over_budget) {
                put_at(1, 21, kOverBudget);
                // The cost line below overwrites row 21, so the refusal has to be read first.
                wait_key();
            }
        } else {
            for (int c = 0; c < copies; ++c) {
                // Each copy gets its own row with the same settings; the row number is raised
                // before use because rows start at 1.
                const int r = ++trials.run_count;
                for (int i = 1; i <= k; ++i) set_run_factor(r, i, setting[i]);
            }
            charge_runs(copies);
            put_at(1, 20, "You now have a total of " + number(trials.run_count) + " runs.");
        }
        if (budget.bill) show_cost_so_far();
    } while (ask_more_runs());
}

}  // namespace

void make_trials() {
    reset_trials();
    const bool export_l8 = ask_l8_export();
    std::string file_name;
    int reps = 0;
    if (export_l8) {
        file_name = ask_file_to_write();
        reps = ask_replications();
        // An L8 the budget cannot pay for is withdrawn whole: nothing is run or written.
        if (!charge_l8(reps)) return;
        lay_out_l8(reps);
    } else {
        type_runs();
    }
    pcsim::textcolor(pcsim::YELLOW);
    pcsim::clrscr();
    // Does nothing when every typed entry was canceled; the results table is then shown with no
    // runs.
    for (int r = 1; r <= trials.run_count; ++r) trials.response[r] = generate_response(r);
    if (export_l8) {
        const std::vector<double> low(simulation.low.begin(), simulation.low.end());
        const std::vector<double> high(simulation.high.begin(), simulation.high.end());
        // Skips the unused row 0, so responses[0] belongs to run 1.
        const std::vector<double> responses(trials.response + 1, trials.response + 1 + trials.run_count);
        const formats::DesignFile l8 = l8_design_file(simulation.factor_count, reps, low, high, responses);
        const pcsim::FileError error = write_whole_file(file_name, formats::encode_design_file(l8));
        // A failed write is reported but does not stop the results from being listed.
        if (error != pcsim::FileError::None) report_write_error(error);
    }
    show_results_table();
}

}  // namespace dravimor
