// What the entries of each menu do. Each handler gets the entry's letter (upper case);
// letters outside its set do nothing.
#pragma once

namespace vantor {

void main_bar_command(int letter);
void worksheet_menu_command(int letter);
void graph_menu_command(int letter);
void files_menu_command(int letter);
void analyze_menu_command(int letter);

// The message of entries whose commands this version does not have.
void option_not_available();

}  // namespace vantor
