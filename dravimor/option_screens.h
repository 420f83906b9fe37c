// The screens behind the options of the input menu. Each works in rows 14 to 25 below the
// menu, in LIGHTCYAN after its title.
#pragma once

namespace dravimor {

// The option screens by the number of their option. Each reads and writes simulation; the
// file menu also reads and writes definition_status.
void edit_situation();          // 1
void edit_factor_names();       // 2
void edit_response_variable();  // 3
void edit_model();              // 4
void edit_response_error();     // 5
void edit_dispersion();         // 7
void edit_ranges();             // 8
void edit_optimum();            // 9
void edit_objective();          // 10
void edit_spec_limits();        // 11
void run_file_menu();           // 12

// The title of an option screen on row 14 in LIGHTBLUE; the screen goes on in LIGHTCYAN.
void show_title(int column, const char* title);
// A number prompt: its label, the rest of the line cleared, then its field at `field_column`.
double ask_real(int column, int row, const char* label, int field_column, double current, int length, int width,
                int decimals);

}  // namespace dravimor
