// Saving the experiment as a design file and loading one, from the Files menu or from the
// main menu (focus Loading).
#pragma once

#include <string>

namespace vantor {

// Files / Save: asks for the name (and before replacing a file), then writes the file.
// Reads sheet and design.
void save_design();
// Files / Load and main menu 6: true when a design was loaded. A file that is not a design
// file of the right kind (any kind from the main menu and the custom worksheet, the
// worksheet's own inside a design) is refused and the worksheet stays as it was. A design
// of another family than the worksheet's opens in its own worksheet, no menu open.
// Writes sheet, design, view and menus.
bool load_design();
// The name opens for reading.
bool file_exists(const std::string& name);

}  // namespace vantor
