// The commands of the effects analysis that the menus call.
#pragma once

namespace vantor {

// Graph / Draw: the graphs the graph choice names, in the right half.
void draw_graphs();

}  // namespace vantor
