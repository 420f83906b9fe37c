// Writing what the simulation produces: the stream of flights of the simulation screen and
// the experiments of the DOE screen.
#pragma once

#include <string>

#include "output/run_view.h"

namespace arbelune {

enum ConfirmResult { kGoAhead = 1, kCannotCreate = 2, kDeclined = 3 };

// Checks that the file can be written: a new file is created; an existing one is written
// over only when the user says so. Reads and writes mouse.
int confirm_output_file(const std::string& name);

// Opens the flight file of the current output selection and writes its header; switches the
// output off when the file cannot or may not be written. Reads factor_table; reads and writes
// output_selection and mouse.
void open_flight_output(RunView& view);
// The record of the view's last flight. Reads factor_table and output_selection.
void write_flight(RunView& view);
// Ends the file (a MYSTAT file with its end byte). Reads output_selection.
void close_flight_output(RunView& view);

// The text that starts a flight file, and one flight's record, for the output type. Both read
// factor_table.
std::string flight_header(int type);
std::string flight_record(int type, const RunView& view);

}  // namespace arbelune
