// The Worksheet (record 2) and Analyze (record 3) menus of the custom worksheet.
#pragma once

namespace vantor {

// "C" Col Width, "F" Format Col, "L" Label Col (any column), "E" Erase All.
// Writes sheet, design, view, menus and column_rules.
void custom_worksheet_command(int letter);
// "C" Col Stats (record 10), "T" TFact Des (the templates, record 4). Writes menus.
void custom_analyze_command(int letter);

}  // namespace vantor
