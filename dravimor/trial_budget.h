// The bill of a class exercise in run mode: every experimental run (one replicate of one
// trial) costs the same, and the trials of one session may not pass the budget. The count
// lives only as long as the program runs; a restart begins it at 0 again.
#pragma once

#include <optional>
#include <string>

#include "formats/simulation_file.h"

namespace dravimor {

struct TrialBudget {
    std::optional<formats::RunBill> bill;  // none: trials are not billed
    long runs_charged = 0;
};

extern TrialBudget budget;

// A session's bill (none: design mode, or a file without one), nothing charged yet. Writes
// budget.
void open_budget(const std::optional<formats::RunBill>& bill);
// Whether `runs` more runs stay within the budget; always true without a bill. Reads budget.
bool budget_allows(int runs);
// Writes budget.
void charge_runs(int runs);
// "Cost so far: X of budget B (L left)". Reads budget, which holds a bill.
std::string cost_so_far_line();

// An amount in a plain form: ten significant digits, so that 0.1 x 3 shows as 0.3, whole
// numbers below 10^15 without an exponent ("2000"), others as printf's %g ("7.5", "1.5e+20").
std::string plain_amount(double value);

}  // namespace dravimor
