/*
 * Shows the interaction plot and then the contour map from one shared PlotSetup, waiting for a key
 * after each, and puts the drawing colour back at the end.
 */
#include "regression/model_plots.h"

#include "pcsim/graphics.h"

#include "regression/contour_map.h"
#include "regression/model_interaction_plot.h"
#include "regression/plot_frame.h"
#include "ui/keys.h"

namespace vantor {

void interaction_and_contour_plots() {
    PlotSetup s{};
    if (!start_plots(s)) return;
    const int remembered = pcsim::getcolor();
    draw_model_interaction_plot(s);
    read_key();
    draw_contour_map(s);
    read_key();
    pcsim::setcolor(remembered);
}

}  // namespace vantor
