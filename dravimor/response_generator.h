// Every simulated measurement: the model at the coded settings of one run, plus a normal
// error whose spread may depend on one factor's level, clamped to the response bounds.
#pragma once

namespace dravimor {

// The response of row r of the trial table; draws exactly two uniform numbers. Reads
// simulation and trials.
double generate_response(int run);

}  // namespace dravimor
