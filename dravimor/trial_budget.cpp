#include "trial_budget.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace dravimor {

TrialBudget budget;

namespace {

// The runs are counted exactly but cost and budget are decimals: a spending that meets the
// budget to within this share of it (0.1 x 3 against 0.3) meets it exactly.
constexpr double kRounding = 1e-9;

double spent() { return budget.bill->run_cost * static_cast<double>(budget.runs_charged); }

}  // namespace

void open_budget(const std::optional<formats::RunBill>& bill) {
    budget = TrialBudget{};
    budget.bill = bill;
}

bool budget_allows(int runs) {
    if (!budget.bill) return true;
    const double cost = budget.bill->run_cost * static_cast<double>(budget.runs_charged + runs);
    return cost <= budget.bill->budget * (1 + kRounding);
}

void charge_runs(int runs) { budget.runs_charged += runs; }

std::string cost_so_far_line() {
    const double total = budget.bill->budget;
    double left = total - spent();
    if (std::fabs(left) <= total * kRounding) left = 0;
    return "Cost so far: " + plain_amount(spent()) + " of budget " + plain_amount(total) + " (" + plain_amount(left) +
           " left)";
}

std::string plain_amount(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", value);
    const double rounded = std::strtod(text, nullptr);
    if (rounded == 0) return "0";
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e15) std::snprintf(text, sizeof text, "%.0f", rounded);
    return text;
}

}  // namespace dravimor
