// Writing what the simulation produces: the stream of flights of the simulation screen and
// the experiments of the DOE screen.
#pragma once

#include <string>

#include "output/run_view.h"

namespace arbelune {

// Checks that the file can be written: a new one could be made (nothing is made yet); an
// existing one is written over only when the user says so. Reads and writes mouse.
ConfirmResult confirm_output_file(const std::string& name);
// The message box of a file that cannot be made or was not written whole ("CANNOT CREATE
// OUTPUT FILE"), answered with its OK. Reads and writes mouse.
void report_cannot_create();

// Opens the flight file of the current output selection and writes its header; switches the
// output off when the file cannot or may not be written. Reads factor_table; reads and writes
// output_selection and mouse.
void open_flight_output(RunView& view);
// The record of the view's last flight. Reads factor_table and output_selection.
void write_flight(RunView& view);
// Ends the file (a MYSTAT file with its end byte), which then takes the place of any old
// one. False when it could not be written whole: then nothing of it is left, the old file
// stays, and the output is off until a file is chosen again. Reads and writes
// output_selection.
bool close_flight_output(RunView& view);

// The text that starts a flight file, and one flight's record, for the output type. Both read
// factor_table.
std::string flight_header(int type);
std::string flight_record(int type, const RunView& view);

}  // namespace arbelune
