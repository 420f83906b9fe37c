// Choosing a file to read into the worksheet: the list of files, the name, and the question
// before the worksheet is overwritten.
#pragma once

#include <string>

namespace vantor {

// Lists "*." + extension and asks for a name until a file of that name can be read. True
// with the file's bytes; false when the user gives no name or escapes.
bool ask_file_to_read(const std::string& extension, std::string& bytes);
// ask_file_to_read, then asks
// before overwriting a worksheet in use. True with the file's bytes; false when the user
// gives no name, escapes, or declines. Reads design.
bool read_file_for_worksheet(const std::string& extension, std::string& bytes);

}  // namespace vantor
