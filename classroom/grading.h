// Grading one student's analysis: the effects recomputed from the runs and responses of the
// design file they saved, the columns they put into the prediction equation, and both
// compared with their true model seen through the same design.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "capability.h"
#include "copy_check.h"
#include "formats/design_file.h"
#include "formats/simulation_file.h"
#include "two_level_design.h"

namespace classroom {

// The prediction row's mark of a column outside the equation.
constexpr double kNotInModel = 999999999.0;

struct ColumnGrade {
    int column = 0;
    std::string design_name;        // "-AB"
    std::string carries;            // the true model's terms on it, "-AB=-CD"
    double true_coefficient = 0;    // of the column's contrast
    bool active = false;            // the true model moves the response along it
    double estimate = 0;            // half the recomputed effect
    std::optional<double> f_ratio;  // with replicates
    bool chosen = false;            // in the student's prediction equation
    bool brought_in = false;        // a factor in the equation only as part of a chosen interaction
};

struct FactorSetting {
    std::string name;
    double natural = 0;  // the setting the prediction is made at
    bool in_equation = false;
};

struct Analysis {
    std::string problem;  // why the file cannot be graded; empty when it can
    int runs = 0;
    bool factorial = false;
    int replicates = 0;
    std::vector<ColumnGrade> columns;
    std::vector<std::string> not_estimable;                             // terms of the model no column carries
    bool has_equation = false;                                          // the file holds a prediction row
    std::vector<int> found, missed, taken_in, brought_in, wrong_signs;  // column numbers
    std::vector<FactorSetting> settings;
    double prediction = 0;  // the student's equation at their settings
    double true_mean = 0;   // the true model there
    // The true mean as the two-level runs can show it: each square at its value in every
    // run, 1, which the runs cannot tell from the grand mean.
    double design_mean = 0;
    double distance = 0;         // |prediction - true mean|
    double design_distance = 0;  // |prediction - design mean|, which the mark counts
    double distance_scale = 1;   // sigma, or the smallest true coefficient when there is no noise
    bool scale_is_sigma = false;
    MeasuredRuns measured;  // the runs' settings and responses, for the copy test
    // The settings as a choice: some factor of the equation off its centre (vantor puts them
    // all there), every factor within its range (where production can run).
    bool settings_chosen = false;
    std::vector<std::string> outside_ranges;  // the factors set outside their range
    ProcessAt process;                        // at the student's settings
    std::optional<BestSetting> best;          // within the ranges; none without spread
    std::string best_settings;                // the best setting in words ("Temp high, ...")
    int experimental_runs = 0;                // runs x replicates with a response
    std::optional<formats::RunBill> bill;     // the class exercise's, from the student's file
    double spent = 0;                         // run cost x experimental runs
};

// The analysis of a design file against a student's true model. A file that is not a
// two-level array of 4, 8 or 16 runs holding every factor of the model, whose runs do not
// follow their array, or whose responses are incomplete, gets a problem instead.
Analysis analyse_submission(const formats::SimulationFile& truth, const formats::DesignFile& file);

}  // namespace classroom
