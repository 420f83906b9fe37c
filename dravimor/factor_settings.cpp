/*
 * Prompts for one factor's setting and repeats until the number is acceptable. The inner loop
 * settles parsing and range; the outer one holds a qualitative factor to its two limits, with a
 * notice whose place the caller picks.
 */
#include "factor_settings.h"

#include "pcsim/console.h"
#include "pcsim/graphics.h"

#include "console_io.h"
#include "definition.h"
#include "line_editor.h"

namespace dravimor {

double ask_factor_setting(int factor, int row, QualitativeNotice notice) {
    const double low = simulation.low[factor];
    const double high = simulation.high[factor];
    for (;;) {
        put_at(1, row,
               right(simulation.factor_name[factor], 35) + "  Level [" + fixed(low, 8, 4) + "," + fixed(high, 8, 4) +
                   " ]: ");
        pcsim::clreol();
        std::string text;
        double value;
        for (;;) {
            text = std::string(6, ' ');
            edit_line(text, 66, row, 6);
            // The parse must come first: the short circuit keeps value from being compared when
            // the text gave no number.
            if (parse_real(text, &value) && value >= low && value <= high) break;
            beep();
        }
        // With a range of 1 to 3, a quantitative factor may take 2, while a qualitative one gets
        // the notice and is asked again.
        if (!is_qualitative(factor) || value == low || value == high) return value;
        if (notice == QualitativeNotice::AfterValue) {
            put_at(67 + static_cast<int>(text.size()), row,
                   "You must use either the lower or upper Bounds for qualitative factors!");
            wait_key();
            // The message runs on into the next line, which holds nothing yet.
            clear_rows(row + 1, row + 1);
        } else {
            put_at(1, row + 1, pcsim::LIGHTRED, "You must use either the Lower or upper Bounds");
            pcsim::textcolor(pcsim::BROWN);
        }
    }
}

}  // namespace dravimor
