// vantor's entry: start-up, then for ever the main menu, the design and its worksheet.
#pragma once

namespace vantor {

// Reads no arguments; returns the exit status. Writes every global.
int run(int argc, char** argv);

}  // namespace vantor
