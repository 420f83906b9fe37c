// The short R or Python script that reads a design's CSV and prints its coded regression.
// Every name in the script comes from the file (labels) or the command line (the CSV's
// name), so each is written as an escaped literal: no file content can become code.
#pragma once

#include <string>

#include "coded_model.h"

namespace kalvemont_csv {

enum class ScriptLanguage { R, Python };

// `csv_name` is the CSV the script reads when it is given no file on its command line.
std::string regression_script(ScriptLanguage language, const CodedModel& model, const std::string& csv_name);

// The text as an R string literal, a name between R backticks, a Python string literal:
// only printable ASCII stays as it is; quotes, backslashes and every other character are
// escaped (UTF-8 text as its code points).
std::string r_string(const std::string& text);
std::string r_name(const std::string& text);
std::string python_string(const std::string& text);

}  // namespace kalvemont_csv
