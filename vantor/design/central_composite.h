// Central composite (Box-Wilson) designs: a two-level factorial part, then centre points,
// replicates and the axial distance alpha asked in the worksheet, which ends with the
// centre and axial rows below the factorial runs and one response type.
#pragma once

#include <cstddef>
#include <string>

#include "design/composite_dialog.h"

namespace vantor {

// A design-definition text: "N F" on the first line, then one line per run of F entries of
// two characters, a separator and the sign ("-", "0" or "+"), each line ended. False for a
// text that is not one, or whose design would not fit the worksheet with ten centre points.
bool parse_definition(const std::string& text, CodedRuns& part);
// The largest definition file read: one whose design fits the worksheet is under 2 KiB.
constexpr size_t kMaxDefinitionFileBytes = size_t{64} << 10;
// The two-level factorial part of a design of 3 or 4 factors, and the half fraction
// (E = ABCD) for 5.
CodedRuns factorial_part(int factors);

// The definition file (in the current folder or the program's data folder) into the
// worksheet: the factor columns of the runs, their labels and the design record. A missing
// or invalid file is reported and gives false. Writes sheet and design.
bool read_definition(const std::string& name);
// Main menu 3, choice 2: the design from its definition file; true when it was built.
// Writes sheet, design, view and menus.
bool build_central_composite(const std::string& definition_file);
// Choices 3 to 5: the design of that many factors from its factorial part.
// Writes sheet, design, view and menus.
bool build_central_composite(int factors);

}  // namespace vantor
