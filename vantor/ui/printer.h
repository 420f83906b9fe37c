// The printer on the first parallel port: its status and lines of text to it.
#pragma once

#include <string>
#include <vector>

namespace vantor {

// None of the status bits time-out, input/output error and out of paper is set.
bool printer_ready();
// While the printer is not ready: the bell, the message, a key; false when that key is Esc.
bool wait_for_printer(const std::string& message);
// One printout: the pieces in order, as they are, then the end of the print job, so the
// printer prints it now. A printer that fails on the way stops them, and one that fails
// to print the job fails it: the bell and "Printer error! Printing stopped.  Hit any key
// to continue..."; false then.
bool send_to_printer(const std::vector<std::string>& pieces);
// Lines of text each ended by carriage return and line feed, as one printout.
bool print_lines(const std::vector<std::string>& lines);

}  // namespace vantor
