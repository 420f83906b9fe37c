// The parts of the layer that need large libraries of the host (the window needs SDL, PDF
// printing needs cairo with its fonts) are modules of their own, opened the first time they
// are needed, so a headless run maps none of those libraries.
#pragma once

#include <string>

// Marks a module's one entry, the only name it shows: its other names stay its own.
#define KALVEMONT_MODULE_ENTRY __attribute__((visibility("default")))

namespace pcsim::detail {

// The entry `symbol` of the module `name` (kalvemont-window, kalvemont-pdf). Its file is
// looked for in `folder_setting` (the setting PCSIM_MODULES) when that is not empty, else
// beside the executable (a build tree), then in the installed module folder found from the
// executable's own folder. A module once opened stays open. Null, with the reason in `why`,
// when it cannot be opened.
void* module_entry(const std::string& name, const char* symbol, const std::string& folder_setting, std::string* why);

}  // namespace pcsim::detail
