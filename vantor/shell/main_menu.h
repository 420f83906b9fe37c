// The main menu of design types, its submenus and the hand-over to the design builders.
#pragma once

namespace vantor {

enum class MenuOutcome { ExitProgram, NoDesign, DesignReady };

// Shows the main menu, reads the choice and dispatches it.
// Writes sheet, design, view, menus, defining_relation and column_rules.
MenuOutcome main_menu();

}  // namespace vantor
