// The interaction plot of two design columns of a two-level design: the mean response at
// the four combinations of their levels, one line per level of the second factor.
#pragma once

namespace vantor {

// The means of the current type's run means, [level of a][level of b], 0 low and 1 high. A
// combination no run has (the same column twice) takes the mean at that level of a alone.
struct InteractionMeans {
    double m[2][2];
};
// Reads sheet and design.
InteractionMeans interaction_means(int a, int b);

// Refuses designs it does not support, asks for the two columns and draws the plot.
// Reads sheet and design.
void draw_interaction_plot();

}  // namespace vantor
