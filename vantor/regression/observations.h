// The data a regression fits: which runs have responses of the current type, their run
// means and standard deviations brought up to date, and the table of observations.
#pragma once

#include "regression/least_squares.h"
#include "regression/regression_model.h"

namespace vantor {

// run_used, obs_count and used_runs of the model for the response type; the number of
// observations (filled replicate cells) in all. Reads sheet and design.
int count_observations(int type, RegressionModel& model);
// The run means and standard deviations of the type from the responses there are. A
// central composite design gets its whole recalculation; an array design too when none of
// its responses is missing (it also clears the pending recalculation), otherwise the runs
// with responses get their mean and deviation and the others empty cells.
// Writes sheet and design.
void recalculate_for_regression(int type);
// Every used run's standard deviation is 0 (or the small number that stands in for it).
// Reads sheet and design.
bool all_deviations_zero(int type, const RegressionModel& model);
// One row per used run: its filled replicate values in column order (mean model), or its
// standard deviation (deviation model, which also sets every observation count to 1).
// Reads sheet and design.
void fill_observations(int type, RegressionModel& model, ObservationTable& y);

}  // namespace vantor
