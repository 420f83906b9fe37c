// What a student of a class exercise does, through the programs themselves under key
// scripts: trials in dravimor's run mode, the design laid out and analysed in vantor, the
// design file saved. Every function works in the current folder, on STEM.SIM and STEM.DES.
#pragma once

#include <string>
#include <vector>

#include "formats/simulation_file.h"

namespace classroom_test {

// The L8 export of STEM.SIM as STEM.DES, `replicates` responses a run. A class with a bill
// shows the cost so far on the replications screen and waits for a key there.
void export_l8_trials(const std::string& stem, int replicates, bool billed);

// Typed trials: every setting (the factors' natural values) with `copies` replications; the
// responses as the results table shows them (two decimals), in the order of the runs.
std::vector<double> type_trials(const std::string& stem, const std::vector<std::vector<double>>& settings, int copies);

// The settings of the 16 runs of vantor's factorial of four factors at the simulation's limits.
std::vector<std::vector<double>> full_factorial_settings(const formats::SimulationFile& simulation);

// That factorial laid out in vantor (main menu 2, 16 runs, four factors, the limits as its
// levels, `replicates` a run), the responses typed run by run and saved as STEM.DES.
void lay_out_full_factorial(const std::string& stem, const formats::SimulationFile& simulation, int replicates,
                            const std::vector<double>& responses);

// A setting typed into the prediction row: the worksheet column and the text.
struct Typed {
    int column;
    std::string text;
};

// STEM.DES analysed in vantor: loaded from the main menu, F9, Analyze / Ybar Anova, the line
// moved `steps` pixels right, Enter, the settings typed into the prediction row, F9, and
// the file saved over itself.
void analyse_in_vantor(const std::string& stem, int steps, const std::vector<Typed>& settings = {});

// Where a student who reads the chart of STEM.DES puts the line: the first place whose value
// is above every inactive column's F ratio and at most the smallest active one's (the truth
// is the class set's CLASS/STEM.SIM).
int line_steps_between_active_and_inactive(const std::string& stem, const std::string& class_folder);

// Settings a student who reads the process well types for the factors of the equation: the
// best within the ranges, to two decimals, in the columns of STEM.DES that hold the factors.
std::vector<Typed> good_settings(const std::string& stem, const std::string& class_folder);

}  // namespace classroom_test
