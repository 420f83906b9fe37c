// Options 7 and 8: the dispersion effect and each factor's type and range.
#include "pcsim/console.h"
#include "pcsim/graphics.h"

#include "console_io.h"
#include "definition.h"
#include "line_editor.h"
#include "option_screens.h"

namespace dravimor {

namespace {

// Asks at (49, row) until the answer is one of `allowed`.
char ask_choice(int row, char current, const std::string& allowed) {
    for (;;) {
        const char answer = edit_letter(current, 49, row);
        if (allowed.find(answer) != std::string::npos) return answer;
        beep();
    }
}

}  // namespace

void edit_dispersion() {
    const int k = simulation.factor_count;
    show_title(24, "Enter Disperson Effect Variable");
    put_at(1, 17, std::string("Variable Name: [Enter A - ") + factor_letter(k) + " OR Blank for none]: ");
    // The absence of a dispersion effect is stored as its own letter but shown and typed as a
    // blank, so it is translated here and again on the answer.
    const char current = simulation.dispersion_factor == kNoDispersion ? ' ' : simulation.dispersion_factor;
    // With three factors the accepted answers are blank, A, B and C.
    std::string allowed = " ";
    for (int i = 1; i <= k; ++i) allowed += factor_letter(i);
    const char answer = ask_choice(17, current, allowed);
    // A blank ends the dialog here, leaving the stored multiplier and level as they were.
    if (answer == ' ') {
        simulation.dispersion_factor = kNoDispersion;
        return;
    }
    simulation.dispersion_factor = answer;
    simulation.dispersion_multiplier =
        ask_real(20, 19, "Dispersion Effect Multipler: ", 49, simulation.dispersion_multiplier, 6, 6, 1);
    put_at(12, 21, "Multiplied at the High or Low level: ");
    simulation.dispersion_level = ask_choice(21, simulation.dispersion_level, "HL");
}

void edit_ranges() {
    for (int i = 1; i <= simulation.factor_count; ++i) {
        put_at(23, 14, pcsim::LIGHTBLUE, "Enter Range Factors For Variable ");
        put_at(56, 14, pcsim::WHITE, std::string(1, factor_letter(i)));
        pcsim::textcolor(pcsim::LIGHTCYAN);
        put_at(17, 17, "Quantitative factor <Y or N>? : ");
        // The question asks for quantitative while the test is for qualitative, hence the reversed
        // default: N for a qualitative factor.
        const char answer = ask_choice(17, is_qualitative(i) ? 'N' : 'Y', "YN");
        simulation.factor_type[i] = answer == 'Y' ? kQuantitative : kQualitative;
        // The lower limit is stored first because the upper one is checked against it. The upper
        // limit must be strictly greater: with a low of 5, typing 5 beeps and asks again.
        simulation.low[i] = ask_real(28, 19, "Lower Limit: ", 41, simulation.low[i], 6, 6, 4);
        for (;;) {
            const double high = ask_real(28, 21, "Upper Limit: ", 41, simulation.high[i], 6, 6, 4);
            if (high > simulation.low[i]) {
                simulation.high[i] = high;
                break;
            }
            beep();
        }
        clear_rows(14, 25);
    }
}

}  // namespace dravimor
