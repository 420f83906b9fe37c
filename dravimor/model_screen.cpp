// Option 4: the template of the quadratic model and its coefficient fields, one line per
// factor (line 0 holds the constant and the linear terms).
#include "pcsim/console.h"
#include "pcsim/graphics.h"

#include "console_io.h"
#include "definition.h"
#include "line_editor.h"
#include "option_screens.h"

namespace dravimor {

namespace {

constexpr int kFirstRow = 17;
constexpr int kTermWidth = 11;
// The field of term j sits inside the blanks of that term's eleven columns.
constexpr int kFieldColumn[kMaxFactors + 1] = {11, 19, 30, 41, 52, 63};

std::string term(int p, int j) {
    if (j == p && p == 0) return std::string(kTermWidth, ' ');
    if (j == p) return std::string(9, ' ') + factor_letter(p) + kSquared;
    return std::string(" +       ") + (p == 0 ? ' ' : factor_letter(p)) + factor_letter(j);
}

std::string template_line(int p, int k) {
    std::string line = p == 0 ? "Y = " : "    ";
    line += std::string(static_cast<size_t>(p * kTermWidth), ' ');
    for (int j = p; j <= k; ++j) line += term(p, j);
    return line;
}

}  // namespace

void edit_model() {
    const int k = simulation.factor_count;
    put_at(29, 15, pcsim::WHITE, "Enter the Coeffecients");
    for (int p = 0; p <= k; ++p) put_at(1, kFirstRow + p, template_line(p, k));
    pcsim::textcolor(pcsim::LIGHTCYAN);
    for (int p = 0; p <= k; ++p) {
        for (int j = p; j <= k; ++j) {
            double& value = p == 0 && j == 0 ? simulation.intercept : simulation.coef[p][j];
            value = edit_real(value, kFieldColumn[j], kFirstRow + p, 5, 5, 1);
        }
    }
}

}  // namespace dravimor
