// Opening a design file written by dravimor from vantor's main menu and checking what it
// shows.
#pragma once

#include <string>

namespace vantor_test {

// Loads the file from the main menu, presses F9, and checks the L8 with `factors` factor
// columns and `replications` responses per run.
void expect_dravimor_l8(const std::string& file_name, int factors, int replications);

}  // namespace vantor_test
