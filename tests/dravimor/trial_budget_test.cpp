// A class exercise's bill in run mode: the cost so far after every trial, the refusal of a
// trial the budget cannot pay for, an L8 counted by its runs; and the amounts as shown.
#include <gtest/gtest.h>

#include <filesystem>

#include "dravimor_test_support.h"
#include "trial_budget.h"
#include "trial_table.h"

namespace {

using namespace dravimor;
using dravimor_test::puts_at;
using dravimor_test::run_script;

// The sample definition for three factors, marked for run mode with the bill.
void write_billed(const std::string& name, double run_cost, double budget) {
    SimulationDefinition d = dravimor_test::sample_definition(3);
    ASSERT_TRUE(formats::mark_for_run_mode(d, formats::RunBill{run_cost, budget}));
    dravimor_test::write_simulation(name, d);
}

// The trace line of text at (column, row), in brown (the trials' colour) or another colour.
std::string put(int column, int row, const std::string& text, int color = 6) {
    return "put " + std::to_string(column) + " " + std::to_string(row) + " " + std::to_string(color) + " \"" + text +
           "\"";
}

// What row 21 showed of the bill, in order (the scenario's last line is on that row too).
std::vector<std::string> bill_lines(const kalvemont_test::RunResult& run) {
    std::vector<std::string> lines;
    for (const std::string& line : puts_at(run, 1, 21))
        if (line.find("\"Cost so far: ") != std::string::npos || line.find("\"Over budget!") != std::string::npos)
            lines.push_back(line);
    return lines;
}

TEST(DravimorTrialBudget, TypedTrialsAreBilledAndOneOverBudgetIsWithdrawn) {
    kalvemont_test::ScratchFolder folder;
    write_billed("billed.sim", 25, 200);
    const auto run = run_script("billed_typed_trials.keys", true);
    EXPECT_EQ(0, run.status);
    // The student reads the bill with the scenario.
    EXPECT_TRUE(run.trace_has("\"(A class exercise: run it with dravimor --run) Run cost 25, budget 200.\""));

    const std::vector<std::string> expected_row_21 = {
        put(1, 21, "Cost so far: 75 of budget 200 (125 left)"),
        put(1, 21, "Over budget! Any key to cont..."),  // 6 more runs would cost 225
        put(1, 21, "Cost so far: 75 of budget 200 (125 left)"),
        put(1, 21, "Cost so far: 200 of budget 200 (0 left)"),
        // The L8's 8 runs, on its replications screen (in its green): nothing is left for them.
        put(1, 21, "Over budget! Any key to cont...", 10),
        put(1, 21, "Cost so far: 200 of budget 200 (0 left)", 10),
    };
    EXPECT_EQ(expected_row_21, bill_lines(run));
    // The refused entry is withdrawn as one with 0 replications.
    EXPECT_TRUE(run.trace_has(put(1, 18, "Factors for run 4 canceled.")));
    EXPECT_TRUE(run.trace_has(put(1, 20, "You still have a total of 3 runs.")));
    EXPECT_TRUE(run.trace_has(put(1, 20, "You now have a total of 8 runs.")));
    EXPECT_TRUE(run.trace_has(put(1, 22, "Any key to cont...", 10)));
    // The refused L8 runs nothing and writes nothing.
    EXPECT_FALSE(std::filesystem::exists("k3.des"));
    EXPECT_EQ(0, trials.run_count);
    EXPECT_EQ(8, budget.runs_charged);
}

TEST(DravimorTrialBudget, AnL8CountsItsEightTimesReplicationsRuns) {
    kalvemont_test::ScratchFolder folder;
    write_billed("billed.sim", 2.5, 100);
    const auto run = run_script("billed_l8.keys", true);
    EXPECT_EQ(0, run.status);
    const std::vector<std::string> expected_row_21 = {
        put(1, 21, "Cost so far: 60 of budget 100 (40 left)", 10),
        put(1, 21, "Cost so far: 100 of budget 100 (0 left)"),
    };
    EXPECT_EQ(expected_row_21, bill_lines(run));
    EXPECT_TRUE(std::filesystem::exists("k3.des"));
    EXPECT_EQ(16, trials.run_count);
    EXPECT_EQ(40, budget.runs_charged);
}

// The same trials on a file without a bill (marked or not) show nothing on row 21.
TEST(DravimorTrialBudget, AFileWithoutABillShowsNoCost) {
    kalvemont_test::ScratchFolder folder;
    SimulationDefinition d = dravimor_test::sample_definition(3);
    ASSERT_TRUE(formats::mark_for_run_mode(d));
    dravimor_test::write_simulation("typed.sim", d);
    const auto run = run_script("typed_trials.keys", true);
    EXPECT_TRUE(run.trace_has(put(1, 20, "You now have a total of 3 runs.")));
    EXPECT_TRUE(bill_lines(run).empty());
    EXPECT_TRUE(puts_at(run, 1, 21).empty());
    EXPECT_FALSE(budget.bill.has_value());
}

// Decimal costs meet a budget exactly when their sum does in decimals, and show as decimals.
TEST(DravimorTrialBudget, AmountsAndTheBudgetsEdge) {
    struct Case {
        double run_cost, budget;
        int runs_allowed;
        std::string line_when_spent;
    };
    const Case cases[] = {
        {25, 200, 8, "Cost so far: 200 of budget 200 (0 left)"},
        {0.1, 0.3, 3, "Cost so far: 0.3 of budget 0.3 (0 left)"},
        {2.5, 9, 3, "Cost so far: 7.5 of budget 9 (1.5 left)"},
        {0.7, 2.1, 3, "Cost so far: 2.1 of budget 2.1 (0 left)"},
        {1e18, 3e18, 3, "Cost so far: 3e+18 of budget 3e+18 (0 left)"},
        {33.3333, 100, 3, "Cost so far: 99.9999 of budget 100 (0.0001 left)"},
    };
    for (const Case& c : cases) {
        open_budget(formats::RunBill{c.run_cost, c.budget});
        EXPECT_TRUE(budget_allows(c.runs_allowed)) << c.run_cost;
        EXPECT_FALSE(budget_allows(c.runs_allowed + 1)) << c.run_cost;
        charge_runs(c.runs_allowed);
        EXPECT_EQ(c.line_when_spent, cost_so_far_line());
    }
    open_budget(std::nullopt);
    EXPECT_TRUE(budget_allows(1000000));
    EXPECT_EQ("1234567890", plain_amount(1234567890));
    EXPECT_EQ("0.000125", plain_amount(0.000125));
}

}  // namespace
