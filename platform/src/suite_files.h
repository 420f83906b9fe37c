// Files of the suite's own, such as the window's icon: looked for in the data folders only,
// never in the program's folder, so they can be found before the machine has its display.
#pragma once

#include <string>

namespace pcsim::detail {

// The path of `name` in the first data folder that has it; empty when none has.
std::string suite_data_file(const std::string& name);

// True when a regular file is at the path (a link to one counts).
bool is_regular_file(const std::string& path);

// The folder of the running program's executable ("." when it cannot be told).
std::string executable_folder();

}  // namespace pcsim::detail
