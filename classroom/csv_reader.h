// Reading back the comma-separated tables the tool writes (roster.csv): fields as RFC 4180
// quotes them, rows ended by CR LF or LF.
#pragma once

#include <string>
#include <vector>

namespace classroom {

using CsvTable = std::vector<std::vector<std::string>>;

// False on a quote that is never closed or text right after a closing quote. An empty last
// line is no row.
bool read_csv(const std::string& text, CsvTable& table);

// The index of the header's column of this name; -1 when there is none.
int csv_column(const std::vector<std::string>& header, const std::string& name);

}  // namespace classroom
