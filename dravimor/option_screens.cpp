// Options 1, 2, 3, 5, 9, 10 and 11 of the input menu: the situation text, the names, the
// response and the single numbers of the model.
#include "option_screens.h"

#include "pcsim/console.h"
#include "pcsim/graphics.h"

#include "console_io.h"
#include "definition.h"
#include "line_editor.h"

namespace dravimor {

void show_title(int column, const char* title) {
    put_at(column, 14, pcsim::LIGHTBLUE, title);
    pcsim::textcolor(pcsim::LIGHTCYAN);
}

// The label is drawn first, because clreol clears from the cursor, which then stands just after
// the label; leftovers of an earlier screen are gone before the field is drawn. Nothing is stored
// here: the caller assigns the returned number, usually back to the value it passed as `current`.
double ask_real(int column, int row, const char* label, int field_column, double current, int length, int width,
                int decimals) {
    put_at(column, row, label);
    pcsim::clreol();
    return edit_real(current, field_column, row, length, width, decimals);
}

void edit_situation() {
    show_title(16, "Enter ALL 10 Lines of Text ( <ENTER> to skip! )");
    for (int i = 1; i <= kScenarioLines; ++i) edit_line(simulation.scenario[i], 1, 14 + i, 79);
}

void edit_factor_names() {
    show_title(29, "Name Your Factors");
    for (int i = 1; i <= simulation.factor_count; ++i) {
        put_at(27, 15 + i, "Name of Factor #" + number(i) + ": ");
        edit_line(simulation.factor_name[i], 46, 15 + i, 20);
    }
}

void edit_response_variable() {
    show_title(29, "Response Variable");
    put_at(29, 16, "Enter Name: ");
    edit_line(simulation.response_name, 41, 16, 10);
    // generate_response clamps simulated responses to these two bounds.
    simulation.response_low = ask_real(28, 18, "Lower Bound: ", 41, simulation.response_low, 10, 10, 1);
    simulation.response_high = ask_real(28, 20, "Upper Bound: ", 41, simulation.response_high, 10, 10, 1);
}

void edit_response_error() {
    show_title(20, "Enter Response Error Standard Deviation");
    simulation.sigma = ask_real(35, 17, "Value: ", 42, simulation.sigma, 6, 6, 1);
}

void edit_optimum() {
    show_title(26, "Enter Optimum Response Value");
    simulation.optimum = ask_real(35, 17, "Value: ", 42, simulation.optimum, 6, 6, 1);
}

void edit_objective() {
    show_title(32, "Select Objective");
    put_at(33, 17, "1 --> Maximum");
    put_at(33, 19, "2 --> Minimum");
    put_at(33, 21, "3 --> Target");
    static const char kObjectives[] = {kMaximum, kMinimum, kTarget};
    const char* found = std::find(std::begin(kObjectives), std::end(kObjectives), simulation.objective);
    // The stored objective becomes the digit of its menu line: kMinimum is at index 1, so '1' + 1
    // gives '2'. An objective that is not in the table gets index 2 and shows as '3', the same as
    // kTarget.
    const char current = static_cast<char>('1' + (found == std::end(kObjectives) ? 2 : found - kObjectives));
    for (;;) {
        put_at(34, 24, "[1..3]: ");
        const char answer = edit_letter(current, 42, 24);
        if (answer >= '1' && answer <= '3') {
            // The digit indexes the table, so the order of kObjectives must match the three menu
            // lines above. Answer '3' gives index 2, kTarget.
            simulation.objective = kObjectives[answer - '1'];
            return;
        }
        // Another answer, a blank included, changes nothing; the field comes up again with the
        // same default.
        beep();
    }
}

void edit_spec_limits() {
    show_title(33, "Set Spec Limit");
    simulation.spec_sds =
        ask_real(2, 17, "Number of Standard Deviations from the Mean: ", 48, simulation.spec_sds, 6, 6, 1);
}

}  // namespace dravimor
