// Commands the menus and the main menu already dispatch to but that this version of vantor
// does not have yet: the graphs, the analysis of effects and central composite designs.
// The menu entries answer "Option not available... Any key to cont..."; the main menu's
// central composite choice returns to the main menu.
#pragma once

#include <string>

namespace vantor {

// Graph / Draw.
void draw_graphs();
// Analyze / Ybar Anova ('R') and Ln(S)Analy ('D').
void analyze_effects(char statistic);
// Main menu 3, choice 2: a central composite design from its definition file; true when a
// design was built.
bool build_central_composite(const std::string& definition_file);

}  // namespace vantor
