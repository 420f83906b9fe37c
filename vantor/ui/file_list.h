// The list of file names shown before a file name is asked for.
#pragma once

#include <string>
#include <vector>

namespace vantor {

// Lists the files "*." + extension of the current folder, for each extension in turn, in a
// box over the worksheet; the box stays until restore_region() (ui/screen.h) puts the
// screen back.
void show_files(const std::vector<std::string>& extensions);

}  // namespace vantor
