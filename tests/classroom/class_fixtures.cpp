/*
 * Builds the inputs the classroom tests share and runs the tool for them inside the test process.
 * A fixed simulation serves as the template; exported_trials computes an eight-run design from a
 * simulation, with no random noise in the responses. choose_columns then appends a prediction row
 * to such a design and reads the trial cells to do so, so the trials must be in place first.
 */
#include "class_fixtures.h"

#include <algorithm>
#include <sstream>

#include "commands.h"
#include "grading.h"
#include "model_terms.h"
#include "two_level_design.h"

namespace classroom_test {

formats::SimulationFile coating_template() {
    formats::SimulationFile s;
    s.factor_count = 4;
    s.scenario[1] = "Find what drives the thickness of the coating.";
    const char* names[] = {"", "Temp", "Speed", "Cure Time", "Load", "E"};
    // Factors count from 1, so entry 0 is a filler. The fifth has a name and an empty range, 0 to
    // 0, and lies outside the factor_count of 4.
    const double low[] = {0, 150, 1, 10, 5, 0}, high[] = {0, 200, 3, 30, 15, 0};
    for (int j = 1; j <= 5; ++j) {
        s.factor_name[j] = names[j];
        s.factor_type[j] = formats::kQuantitative;
        s.low[j] = low[j];
        s.high[j] = high[j];
    }
    s.response_name = "Thickness";
    s.response_low = -100000;
    s.response_high = 100000;
    s.intercept = 50;
    // Row 0 holds the linear terms, and coef[i][j] with i <= j the products, a square where i
    // equals j. With A and B high and the rest at 0 the mean is 50 + 6 - 5 + 2 + 4 = 57.
    s.coef[0][1] = 6;
    s.coef[0][2] = -5;
    s.coef[0][3] = 4;
    s.coef[0][4] = 3;
    s.coef[1][1] = 2;
    s.coef[1][2] = 4;
    s.coef[1][3] = -3;
    s.coef[2][3] = 3;
    s.sigma = 1;
    s.dispersion_factor = formats::kNoDispersion;
    s.dispersion_multiplier = 1;
    s.dispersion_level = formats::kLevelLow;
    s.optimum = 60;
    s.objective = formats::kTarget;
    s.spec_sds = 3;
    return s;
}

formats::DesignFile exported_trials(const formats::SimulationFile& simulation, int replicates) {
    const int k = simulation.factor_count;
    const classroom::TwoLevelDesign l8 = classroom::exported_l8(k);
    formats::DesignFile f;
    f.kind = formats::kKindArray;
    f.run_count = 8;
    f.factor_count = k;
    f.level_count = 2;
    f.type_count = 1;
    f.sn_mode = 2;
    f.min_factors = 3;
    f.array_cols = 7;
    f.assigned_factors = k;
    const char* names[] = {"", "A", "B", "-AB", "C", "-AC", k == 5 ? "E" : "-BC", k >= 4 ? "D" : "ABC"};
    for (int c = 1; c <= 7; ++c) {
        // A one-letter name marks a factor's column: "C" is one, "-AC" and "ABC" are not.
        f.col_info[c] = {names[c], std::string(names[c]).size() == 1};
        f.col_has_factor[c] = f.col_info[c].factor;
    }
    f.replicates[1] = static_cast<int16_t>(replicates);
    const char* labels[] = {"", "A", "B", "*", "C", "*", k == 5 ? "E" : "*", k >= 4 ? "D" : "*"};
    for (int c = 1; c <= 7; ++c) f.formats[c] = {5, 5, labels[c]};
    // The responses follow the seven array columns and the four summaries follow them: three
    // replicates take columns 8 to 10, the summaries 11 to 14.
    for (int j = 1; j <= replicates; ++j) f.formats[7 + j] = {5, 5, "Y" + std::to_string(j)};
    const char* summary[] = {"Ybar", "Yprd", "SD", "S/N"};
    for (int i = 0; i < 4; ++i) f.formats[8 + replicates + i] = {5, 5, summary[i]};
    for (int r = 0; r < 8; ++r) {
        // Indexed from 1 like the factors, so k may be at most 5.
        double coded[6] = {};
        for (int j = 1; j <= k; ++j) {
            const int level = l8.level[r][l8.factor_column[j]];
            coded[j] = level;
            f.cells.push_back({static_cast<uint8_t>(r + 1), static_cast<uint8_t>(l8.factor_column[j]),
                               level < 0 ? simulation.low[j] : simulation.high[j]});
        }
        // Puts this run's k cells in column order, which factor order need not give: with five
        // factors D sits in column 7 and E in column 6.
        std::sort(f.cells.end() - k, f.cells.end(), [](const auto& a, const auto& b) { return a.col < b.col; });
        const double mean = classroom::model_mean(simulation, coded);
        // The offsets cancel out, so a run's average stays the model's mean: three replicates give
        // -0.1, 0 and 0.1, two give -0.05 and 0.05.
        for (int j = 1; j <= replicates; ++j)
            f.cells.push_back(
                {static_cast<uint8_t>(r + 1), static_cast<uint8_t>(7 + j), mean + (j - (replicates + 1) / 2.0) / 10});
    }
    return f;
}

void choose_columns(formats::DesignFile& file, const std::vector<int>& columns) {
    const bool factor[] = {false, true, true, false, true, false, file.factor_count == 5, file.factor_count >= 4};
    for (int c = 1; c <= 7; ++c) {
        const bool chosen = std::find(columns.begin(), columns.end(), c) != columns.end();
        double value = classroom::kNotInModel;
        if (chosen) value = 0;
        if (chosen && factor[c]) {
            double low = 1e300, high = -1e300;
            // Only the eight trial rows count, which keeps prediction cells out of the range. Temp
            // at 150 and 200 gives 175.
            for (const formats::CellRecord& cell : file.cells)
                if (cell.col == c && cell.row <= 8) low = std::min(low, cell.value), high = std::max(high, cell.value);
            value = (low + high) / 2;
        }
        file.cells.push_back({11, static_cast<uint8_t>(c), value});
    }
}

ToolRun run_tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    ToolRun run;
    run.status = classroom::run_command_line(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace classroom_test
