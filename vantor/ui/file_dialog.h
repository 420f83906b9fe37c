// Choosing a file to read into the worksheet: the list of files, the name, and the question
// before the worksheet is overwritten.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "pcsim/files.h"

#include "core/data_text.h"

namespace vantor {

// The files a data import lists: its own ".dat" and the ".csv" that spreadsheets write.
inline const std::vector<std::string> kDataFileExtensions = {"dat", "csv"};

// Lists the files of the extensions and asks for a name until a file of that name opens.
// True with `file` open for reading and, when `name` is given, the name typed in it; false
// when the user gives no name or escapes.
bool ask_file_to_open(const std::vector<std::string>& extensions, pcsim::File& file, std::string* name = nullptr);
// ask_file_to_open, then asks before overwriting a worksheet in use. False when the user
// gives no name, escapes, or declines. Reads design.
bool open_file_for_worksheet(const std::vector<std::string>& extensions, pcsim::File& file);
// open_file_for_worksheet, then reads the file whole. A file larger than `cap` gives no
// bytes, which no reader takes for a file of its kind, without reading any of it. `name`,
// when given, gets the file's name as typed.
bool read_file_for_worksheet(const std::vector<std::string>& extensions, size_t cap, std::string& bytes,
                             std::string* name = nullptr);

// An open data file's lines, each at most kMaxDataLineLength long.
LineSource lines_of_file(pcsim::File& file);

}  // namespace vantor
