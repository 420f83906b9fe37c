// The text dump (PCSIM_TEXTDUMP): the text screen as it is, and on a graphics screen the
// words still on it, each where it falls on a grid of 8 x 8 cells.
#pragma once

#include <string>
#include <vector>

#include "machine_state.h"

namespace pcsim::detail {

// Keeps a text just drawn for the dump. Texts that no longer show are forgotten when the
// list grows long, so a program that redraws its figures for hours keeps it short.
void remember_text(DrawnText text);

// The lines of the dump in code page 437, trailing blanks removed: the 25 rows of the text
// screen, or one line for every 8 pixel rows of a graphics screen (25 for 200-line modes).
std::vector<std::string> screen_text_lines();

// Writes the lines as UTF-8; false when the file cannot be written.
bool write_text_dump(const std::string& path);

}  // namespace pcsim::detail
