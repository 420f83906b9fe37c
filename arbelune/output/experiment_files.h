// The DOE screen's experiment as a file: plain text, a MYSTAT system file, or a design file
// the workbench opens.
#pragma once

#include <string>

#include "model/factorial_design.h"

namespace arbelune {

// The bytes of each file type.
std::string text_experiment(const Experiment& experiment);
std::string mystat_experiment(const Experiment& experiment);
std::string design_file(const Experiment& experiment);

// Writes the experiment in the output type (nothing for kOutputNone) after the file has
// been confirmed, whole or not at all: a file that could not be written is reported and
// any old one stays. Reads and writes mouse.
void write_experiment(const Experiment& experiment, int type, const std::string& name);

}  // namespace arbelune
