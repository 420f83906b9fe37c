/*
 * Simulates a batch of production runs at a single factor setting and shows its statistics and
 * histogram against the spec limits. The run count is asked first, then the setting, which goes
 * into row 1 of the trial table. That row must be filled before the simulation starts, because
 * generate_response(1) reads it for each run. The collected responses are then reduced to a
 * ProductionSummary, and the result screen draws from that summary, the definition and row 1.
 */
#include "production_runs.h"

#include "pcsim/console.h"
#include "pcsim/graphics.h"

#include "console_io.h"
#include "definition.h"
#include "factor_settings.h"
#include "line_editor.h"
#include "production_stats.h"
#include "response_generator.h"
#include "trial_table.h"

namespace dravimor {

namespace {

int ask_run_count() {
    pcsim::clrscr();
    pcsim::textcolor(pcsim::BROWN);
    put_at(26, 11, "Enter total number of runs: ");
    pcsim::clreol();
    for (;;) {
        // Three characters limit the count to 999, which fits the int16_t of trials.run_count.
        std::string text(3, ' ');
        edit_line(text, 54, 11, 3);
        put_at(54, 11, text);
        long count;
        // Zero and negative numbers are refused along with text that is no number. Later steps
        // rely on at least one run, since make_production_runs takes the last response.
        if (parse_whole(text, &count) && count >= 1) return static_cast<int>(count);
        beep();
    }
}

void ask_production_setting() {
    pcsim::textcolor(pcsim::BROWN);
    pcsim::clrscr();
    pcsim::cprintf("Enter factor settings for the %d factors.\n\n", simulation.factor_count);
    // Each answer is stored in row 1 before the next factor is asked. The prompts start on row 7,
    // below the heading.
    for (int i = 1; i <= simulation.factor_count; ++i)
        set_run_factor(1, i, ask_factor_setting(i, i + 6, QualitativeNotice::AfterValue));
}

std::vector<double> simulate(int count) {
    std::vector<double> responses;
    int color = pcsim::BLUE;
    put_at(35, 15, color, "WORKING !");
    for (int r = 1; r <= count; ++r) {
        const double y = generate_response(1);
        responses.push_back(y);
        // The colour moves on only when a multiple of 25 falls on a run that is out of spec. With
        // r = 50 in spec, nothing is redrawn.
        if (out_of_spec(y, simulation.objective, definition_status.lsl, definition_status.usl) && r % 25 == 0) {
            color = color == pcsim::WHITE ? pcsim::BLUE : color + 1;  // every colour but black in turn
            put_at(35, 15, color, "WORKING !");
        }
    }
    return responses;
}

void draw_histogram(const ProductionSummary& s) {
    // The base line covers columns 15 to 61. Class i starts at column 3 * i + 12, so class 1
    // starts at 15 and class 15 at 57.
    put_at(15, 18, std::string(47, kHorizontalLine));
    for (int i = 1; i <= kClasses; ++i) {
        if (s.mark[i] == Mark::None) continue;
        const int column = 3 * i + 12;
        // The blanks before USL put its first letter under the limit line, which stands two
        // columns into the class; the LSL line stands one column in, above the middle letter.
        put_at(column, 19, s.mark[i] == Mark::Lsl ? "LSL" : "  USL");
        const int line = column + static_cast<int>(s.mark[i]);
        put_at(line, 18, std::string(1, kCross));
        for (int row = 17; row >= 8; --row) put_at(line, row, std::string(1, kVerticalLine));
    }
    // Bars are drawn after the limit lines and cover them where they meet. A bar of height 10
    // fills rows 17 up to 8, the same rows as a limit line.
    for (int i = 1; i <= kClasses; ++i)
        for (int j = 1; j <= s.height[i]; ++j) put_at(3 * i + 13, 18 - j, std::string(2, kShade));
}

void show_result(int count, const ProductionSummary& s) {
    const double lsl = definition_status.lsl, usl = definition_status.usl;
    pcsim::textcolor(pcsim::YELLOW);
    pcsim::clrscr();
    pcsim::cputs(right(number(count), 4) + " PRODUCTION RUNS:\n");
    for (int i = 1; i <= simulation.factor_count; ++i)
        pcsim::cputs(std::string(15, ' ') + right(simulation.factor_name[i], 11) + ": " +
                     fixed(trials.natural[1][i], 8, 3) + "\n");
    draw_histogram(s);
    put_at(1, 19, simulation.response_name);
    std::string line = "Response Mean = " + fixed(s.mean, 9, 3) + "  Std Deviation = " + fixed(s.sd, 7, 3);
    // The test for the mean comes first because Cpk is built from absolute distances and would
    // look like a normal positive figure even with the mean outside the limits. With a deviation
    // of 0 and the mean inside, neither text is added.
    if (s.mean_out)
        line += " Mean is out of Specs";
    else if (s.has_cpk)
        line += "  Cpk = " + fixed(s.cpk, 9, 4);
    put_at(1, 21, line + "\n");
    const std::string out = std::string(15, ' ') + "# Out of Spec = " + right(number(s.out_count), 3);
    // Only the limits that out_of_spec tests for this objective are printed, so the count of
    // rejects can be read against them.
    if (simulation.objective == kMaximum)
        pcsim::cputs(std::string(10, ' ') + "LSL = " + fixed(lsl, 9, 3) + out);
    else if (simulation.objective == kMinimum)
        pcsim::cputs(std::string(10, ' ') + "USL = " + fixed(usl, 9, 3) + out);
    else
        pcsim::cputs("LSL = " + fixed(lsl, 9, 3) + std::string(10, ' ') + "USL = " + fixed(usl, 9, 3) + out);
    put_at(1, 25, "Hit any key to continue... ");
    wait_key();
}

}  // namespace

void make_production_runs() {
    const int count = ask_run_count();
    trials.run_count = static_cast<int16_t>(count);
    ask_production_setting();
    const std::vector<double> responses = simulate(count);
    // Row 1 of the trial table keeps the response of the last run only. back() needs a non-empty
    // vector, which the minimum of one run ensures.
    trials.response[1] = responses.back();
    show_result(count,
                summarize_production(responses, simulation.objective, definition_status.lsl, definition_status.usl));
}

}  // namespace dravimor
