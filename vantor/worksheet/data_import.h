// Ctrl+T: the responses of the current type read from a plain text data file (".dat" or
// ".csv").
#pragma once

#include "core/data_text.h"

namespace vantor {

// Asks for the file and fills the replicate block of the current type in run order (run 1:
// its replicates left to right, then run 2, ...). A file that ends early, holds text that
// is not a number or an empty field changes no cell; the message line says so, as it says
// that a header line was skipped. A header naming every factor and some responses takes the
// lines to the runs at their settings instead (core/run_matching.h), all or nothing.
// Writes sheet and design.
void read_data_file();

}  // namespace vantor
