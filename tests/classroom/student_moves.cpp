/*
 * Plays a student's work by building a key script, running dravimor or vantor headless on it, and
 * checking the screen trace or the saved design file. The script is fixed before the program
 * starts, so its counts of pages, cursor moves and prompts must match the screens exactly.
 * STEM.DES comes from export_l8_trials, or from type_trials followed by lay_out_full_factorial. It
 * must exist before analyse_in_vantor runs and before the line position or the good settings are
 * worked out, since these read it. Failures are reported through GoogleTest.
 */
#include "student_moves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "capability.h"
#include "class_files.h"
#include "dravimor.h"
#include "formats/design_file.h"
#include "grading.h"
#include "program_run.h"
#include "shell/program.h"
#include "two_level_design.h"

namespace classroom_test {

namespace {

using kalvemont_test::read_file;

// The start of a run-mode session: the title goes by, the student's file is loaded, the
// scenario is passed, and Trials is chosen from the main menu.
std::string open_trials(const std::string& stem) { return "<wait 7000>" + stem + ".SIM<Enter><Space>2<Enter>"; }

// Typed values are rounded to two decimals here, which sets the tolerances of the later checks.
std::string number_text(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// The rows of the results table in the trace ("put 1 ROW ATTR \" NN  setting ... response\""):
// each run's numbers, the run number first.
std::vector<std::vector<double>> table_rows(const kalvemont_test::RunResult& run, int factors) {
    std::vector<std::vector<double>> rows;
    for (const std::string& line : run.trace_lines("put 1 ")) {
        const size_t open = line.find('"'), close = line.rfind('"');
        if (open == std::string::npos || close <= open) continue;
        std::istringstream in(line.substr(open + 1, close - open - 1));
        std::vector<double> numbers;
        double v;
        while (in >> v) numbers.push_back(v);
        // The number loop ends with the stream in a failed state. Without the clear, reading rest
        // would always fail, and lines with words after their numbers would pass as rows.
        in.clear();
        std::string rest;
        // A row holds the run number, one setting per factor and the response, so four factors
        // make six numbers.
        if (in >> rest || numbers.size() != static_cast<size_t>(factors) + 2) continue;
        // Only the next run in order is taken: after 20 rows, a redrawn row 1 is dropped and row
        // 21 is kept.
        if (numbers[0] != static_cast<double>(rows.size() + 1)) continue;
        rows.push_back(numbers);
    }
    return rows;
}

// A failed decode marks the test as failed but does not stop it, so the caller still gets a file
// object.
formats::DesignFile design_file(const std::string& stem) {
    formats::DesignFile file;
    EXPECT_TRUE(formats::decode_design_file(read_file(stem + ".DES"), file)) << stem;
    return file;
}

formats::SimulationFile class_simulation(const std::string& stem, const std::string& class_folder) {
    formats::SimulationFile truth;
    std::string problem;
    EXPECT_TRUE(classroom::read_simulation(class_folder + "/" + stem + ".SIM", truth, problem)) << problem;
    return truth;
}

}  // namespace

// A failed ASSERT ends only this function, and the calling test goes on unless it checks for the
// failure itself.
void export_l8_trials(const std::string& stem, int replicates, bool billed) {
    kalvemont_test::RunOptions options;
    options.args = {"--run"};
    // The results table of more than 20 runs has two pages and asks whether to show it again.
    const std::string keys = open_trials(stem) + "Y" + stem + ".DES<Enter>" + std::to_string(replicates) + "<Enter>" +
                             (billed ? "<Space>" : "") + (8 * replicates > 20 ? "<Space>N<Enter>" : "<Space>") +
                             "5<Enter>";
    const auto run = kalvemont_test::run_headless(dravimor::run, keys, options);
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.trace_has("File is for run mode only!"));
    ASSERT_FALSE(run.trace_has("Over budget!"));
    ASSERT_TRUE(std::filesystem::exists(stem + ".DES"));
}

std::vector<double> type_trials(const std::string& stem, const std::vector<std::vector<double>>& settings, int copies) {
    kalvemont_test::RunOptions options;
    options.args = {"--run"};
    std::string keys = open_trials(stem) + "N";
    for (size_t i = 0; i < settings.size(); ++i) {
        for (double v : settings[i]) keys += number_text(v) + "<Enter>";
        // After the number of copies the program asks for another setting: Y for each but the
        // last, then N.
        keys += std::to_string(copies) + "<Enter>" + (i + 1 < settings.size() ? "Y" : "N") + "<Enter>";
    }
    const int runs = static_cast<int>(settings.size()) * copies;
    // One Space turns each full page that has another after it. With 45 runs, page takes 20 and
    // 40, giving two Spaces, and then N declines to see the table again. With 20 runs or fewer a
    // single Space leaves it.
    for (int page = 20; page < runs; page += 20) keys += "<Space>";
    keys += (runs > 20 ? "N<Enter>" : "<Space>") + std::string("5<Enter>");
    const auto run = kalvemont_test::run_headless(dravimor::run, keys, options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.trace_has("Over budget!"));
    const int factors = settings.empty() ? 0 : static_cast<int>(settings[0].size());
    const std::vector<std::vector<double>> rows = table_rows(run, factors);
    EXPECT_EQ(rows.size(), static_cast<size_t>(runs)) << "the results table of " << stem;
    std::vector<double> responses;
    for (size_t r = 0; r < rows.size(); ++r) {
        // The copies of a setting are consecutive rows: with 2 copies, rows 0 and 1 belong to
        // setting 0, rows 2 and 3 to setting 1. Settings should have at most two decimals: 1.234
        // is typed as 1.23, which is 0.004 off and beyond the tolerance.
        for (int f = 0; f < factors; ++f)
            EXPECT_NEAR(rows[r][1 + f], settings[r / copies][f], 1e-3) << "run " << r + 1 << " of " << stem;
        responses.push_back(rows[r].back());
    }
    return responses;
}

std::vector<std::vector<double>> full_factorial_settings(const formats::SimulationFile& simulation) {
    classroom::TwoLevelDesign design;
    EXPECT_TRUE(classroom::two_level_array(16, true, design));
    // The factors stand on the columns named by their letters alone (A, B, C, D).
    int column[5] = {};
    for (int c = 1; c <= design.columns; ++c) {
        const std::string name = classroom::design_name(design, c);
        if (name.size() == 1) column[name[0] - 'A'] = c;
    }
    std::vector<std::vector<double>> settings;
    // The settings keep the array's run order, which lay_out_full_factorial relies on when it
    // types the responses. The simulation's limits count factors from 1, the column table from 0.
    for (int r = 0; r < design.runs; ++r) {
        std::vector<double> run;
        for (int f = 1; f <= 4; ++f)
            run.push_back(design.level[r][column[f - 1]] > 0 ? simulation.high[f] : simulation.low[f]);
        settings.push_back(run);
    }
    return settings;
}

// Replicate j of run r is responses[r * replicates + j], both from 0: with 2 replicates the third
// run uses items 4 and 5. That is the order type_trials returns for these settings when its copies
// equal the replicates.
void lay_out_full_factorial(const std::string& stem, const formats::SimulationFile& simulation, int replicates,
                            const std::vector<double>& responses) {
    ASSERT_EQ(responses.size(), static_cast<size_t>(16 * replicates));
    // Main menu 2, 16 runs, four factors, one response type of `replicates`, each factor's
    // low and high level.
    std::string keys =
        "<wait 3000>x<wait 100>2<Enter><wait 100>4<Enter>4<Enter>1<Enter>" + std::to_string(replicates) + "<Enter>";
    for (int f = 1; f <= 4; ++f)
        keys += number_text(simulation.low[f]) + "<Enter>" + number_text(simulation.high[f]) + "<Enter>";
    // The cursor starts on the first response; each run's replicates left to right, then
    // back to the first and down to the next run.
    for (int r = 0; r < 16; ++r) {
        for (int j = 0; j < replicates; ++j)
            keys += number_text(responses[r * replicates + j]) + (j + 1 < replicates ? "<Right>" : "<Enter>");
        // Undoes the Right moves, one fewer than the replicates, so that Down lands on the next
        // run's first response.
        for (int j = 1; j < replicates; ++j) keys += "<Left>";
        keys += "<Down>";
    }
    keys += "<F9>/fs" + stem + ".DES<Enter>";
    kalvemont_test::run_headless(vantor::run, keys);
    ASSERT_TRUE(std::filesystem::exists(stem + ".DES")) << "vantor did not save " << stem;
    // Every response went into its cell as typed (the replicates follow the array's columns).
    const formats::DesignFile file = design_file(stem);
    // The loop checks only cells that are present, so the count is what catches a response that
    // never reached the file.
    int typed = 0;
    for (const formats::CellRecord& cell : file.cells) {
        // Responses start just after the array: with 15 array columns, worksheet column 16 is
        // replicate 0.
        const int j = cell.col - file.array_cols - 1;
        if (cell.row < 1 || cell.row > 16 || j < 0 || j >= replicates) continue;
        EXPECT_NEAR(cell.value, responses[(cell.row - 1) * replicates + j], 0.005) << "run " << int{cell.row};
        ++typed;
    }
    EXPECT_EQ(typed, 16 * replicates);
}

void analyse_in_vantor(const std::string& stem, int steps, const std::vector<Typed>& settings) {
    // Cursor moves are counted from row 1 and column 1 after each F1. With 16 runs the prediction
    // row is 19, reached by 18 Downs.
    const int prediction_row = design_file(stem).run_count + 3;
    std::string keys = "<wait 3000>x<wait 100>6<Enter><wait 100>" + stem + ".DES<Enter><F9>/ay";
    for (int i = 0; i < steps; ++i) keys += "<Right>";
    keys += "<Enter><Esc><Esc>";
    for (const Typed& t : settings) {
        keys += "<F1>";
        for (int c = 1; c < t.column; ++c) keys += "<Right>";
        for (int r = 1; r < prediction_row; ++r) keys += "<Down>";
        keys += t.text + "<Enter>";
    }
    keys += "<F9>/fs" + stem + ".DES<Enter>y<Enter>";
    // The file exists before the run, so only a change in its bytes shows that it was saved.
    const std::string before = read_file(stem + ".DES");
    kalvemont_test::run_headless(vantor::run, keys);
    ASSERT_NE(read_file(stem + ".DES"), before) << "vantor did not save " << stem;
}

int line_steps_between_active_and_inactive(const std::string& stem, const std::string& class_folder) {
    const classroom::Analysis a =
        classroom::analyse_submission(class_simulation(stem, class_folder), design_file(stem));
    // These starting values let the search work when no column is active or none is inactive.
    // Every column must have an F ratio, as it is read unchecked.
    double vmax = 0, inactive = 0, active = 1e300;
    for (const classroom::ColumnGrade& c : a.columns) {
        vmax = std::max(vmax, *c.f_ratio);
        (c.active ? active : inactive) = c.active ? std::min(active, *c.f_ratio) : std::max(inactive, *c.f_ratio);
    }
    // The line starts at position 1, so position pos takes pos - 1 steps. With a largest ratio of
    // 96, inactive ratios up to 3 and active ones from 10, positions 2 and 3 give 1.51 and 2.51,
    // too low. Position 4 gives 3.51, so the answer is 3. If all ratios are 0, no position fits.
    for (int pos = 2; pos <= 95; ++pos) {
        const double threshold = (pos - 0.49) / 96 * vmax;
        if (threshold > inactive && threshold <= active) return pos - 1;
    }
    ADD_FAILURE() << "no place of the line parts the active effects of " << stem << " from the rest";
    return 0;
}

std::vector<Typed> good_settings(const std::string& stem, const std::string& class_folder) {
    const formats::SimulationFile truth = class_simulation(stem, class_folder);
    const formats::DesignFile file = design_file(stem);
    const std::optional<classroom::BestSetting> best = classroom::best_setting(truth);
    EXPECT_TRUE(best.has_value());
    std::vector<Typed> typed;
    // Without a best setting the loop does not run and the list stays empty.
    for (int j = 1; best && j <= truth.factor_count; ++j) {
        if (!best->matters[j]) continue;
        // The column is looked up by the factor's letter, C for factor 3, because a factor's
        // number need not be its column's.
        int column = 0;
        for (int c = 1; c <= file.array_cols; ++c)
            if (file.col_info[c].name == std::string(1, static_cast<char>('A' + j - 1))) column = c;
        EXPECT_NE(column, 0) << "no column of factor " << j << " in " << stem;
        // Maps the coded value from -1..1 to the factor's range: limits 10 and 20 with 0.5 give 10
        // + 0.75 * 10, typed as 17.50.
        typed.push_back({column, number_text(truth.low[j] + (best->x[j] + 1) / 2 * (truth.high[j] - truth.low[j]))});
    }
    return typed;
}

}  // namespace classroom_test
