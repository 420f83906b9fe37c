// What the entries of each menu do. Each handler gets the entry's letter (upper case);
// letters outside its set do nothing.
#pragma once

namespace vantor {

// main_bar_command reads hardware and writes sheet, design, view, menus, defining_relation,
// regression_model and predictor. worksheet_menu_command and files_menu_command write sheet,
// design, view and menus. graph_menu_command reads view, writes sheet, design, menus,
// effect_table and graph_scale, and sets view.col_gap. analyze_menu_command reads view and
// hardware, writes every other global and sets view.col_gap.
void main_bar_command(int letter);
void worksheet_menu_command(int letter);
void graph_menu_command(int letter);
void files_menu_command(int letter);
void analyze_menu_command(int letter);

// The message of entries whose commands this version does not have.
void option_not_available();

}  // namespace vantor
