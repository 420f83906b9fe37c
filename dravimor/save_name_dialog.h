// The dialogue that names a file to be written, and the writing itself.
#pragma once

#include <string>

#include "pcsim/files.h"

namespace dravimor {

// Rows 14-25: "Enter filename to save to: " until the name is usable: a new file that can
// be created, or an existing one the user agrees to overwrite. Nothing is written yet.
std::string ask_file_to_write();

// Writes the whole file or nothing (the old file stays when anything fails). None, or why the
// file was not written.
pcsim::FileError write_whole_file(const std::string& name, const std::string& bytes);
// Beep and "Error writing file! Any key to cont..." at (5, 18), then a key; a full disk and a
// refused write are named instead.
void report_write_error(pcsim::FileError error);

// The typed name without the blanks of the field around it.
std::string trimmed_name(const std::string& field);

}  // namespace dravimor
