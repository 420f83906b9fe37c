// Running the airline simulator headless and reading what it showed and wrote.
#pragma once

#include <string>
#include <vector>

#include "pcsim/files.h"
#include "program_run.h"

namespace arbelune_test {

// Key-script pieces for the usual roads through the program.
extern const char* const kSimulation1;  // from the menu to simulation #1 (file button focused)
extern const char* const kSimulation2;
extern const char* const kToChart;  // from the file button: the chart view
extern const char* const kToDoe;    // from the file button: the DOE screen

// From the focused file button: the file dialog, the name typed, the type chosen (0 none,
// 1 ASCII, 2 MYSTAT, 3 VANTOR) and OK.
std::string choose_file(int type, const std::string& name);

kalvemont_test::RunResult run(const std::string& script, bool mouse = false, uint32_t seed = 1);

// The strings drawn at a point in a colour, in order.
std::vector<std::string> texts_at(const kalvemont_test::RunResult& result, int x, int y, int colour);
// True when the trace holds this text line: `text X Y C "string"`.
bool drew(const kalvemont_test::RunResult& result, int x, int y, int colour, const std::string& text);

// The bytes of a file in the current folder ("" when missing).
std::string file_bytes(const std::string& name);
std::string hex(const std::string& bytes);

}  // namespace arbelune_test
