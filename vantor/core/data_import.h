// Ctrl+T: the responses of the current type read from a plain text data file (".dat").
#pragma once

#include <string>
#include <vector>

namespace vantor {

enum class DataBlock { complete, ends_early, not_a_number };

// The first `count` numbers of a data file's text, separated by blanks, tabs or line ends
// (a DOS end-of-file character ends the text). Anything after them is not read.
DataBlock parse_data_block(const std::string& text, int count, std::vector<double>& values);

// The numbers of a data file line by line (blanks and tabs between them, a DOS end-of-file
// character ends the text): one list per line, empty for an empty line; no list after the
// last line end. `not_a_number` when some text is not a number (`rows` then as far as read).
DataBlock parse_data_rows(const std::string& text, std::vector<std::vector<double>>& rows);

// Asks for the file and fills the replicate block of the current type in run order (run 1:
// its replicates left to right, then run 2, ...). A file that ends early or holds text that
// is not a number changes no cell; the message line says so. Writes sheet and design.
void read_data_file();

}  // namespace vantor
