// Commands the menus and the main menu already dispatch to but that this version of vantor
// does not have yet: regression and central composite
// designs. The menu entries answer "Option not available... Any key to cont..."; the main
// menu's central composite choice returns to the main menu.
#pragma once

#include <string>

namespace vantor {

// Analyze / M Regress, and Analyze of a central composite worksheet.
void regression_command();
// Main menu 3, choice 2: a central composite design from its definition file; true when a
// design was built.
bool build_central_composite(const std::string& definition_file);

}  // namespace vantor
