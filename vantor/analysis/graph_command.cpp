// Graph / Draw.
#include "pcsim/graphics.h"

#include "analysis/analysis_commands.h"
#include "analysis/analysis_preparation.h"
#include "analysis/effect_table.h"
#include "analysis/interaction_plot.h"
#include "analysis/main_effect_graphs.h"
#include "core/state.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "worksheet/command_menus.h"

namespace vantor {

// Two conditions refuse before anything is computed: the wide display, then a missing replicate.
// Otherwise begin_analysis goes first, because the effect table and the interaction plot both read
// the summary columns it recalculates; the drawing colour it returns is set again afterwards.
void draw_graphs() {
    highlight_entry(6);
    if (view.full_width) {
        any_key_message("Can't display graph with wide display! Any key to cont...");
    } else if (!replicates_complete()) {
        refuse_incomplete_replicates();
    } else {
        const int color = begin_analysis("Generating graph data... ");
        switch (menus.graph_choice) {
            case GraphChoice::ThreeGraphs:
            case GraphChoice::MeanBig:
            case GraphChoice::LnSBig:
            case GraphChoice::ThirdStatBig:
                // This fills effect_table and graph_scale, which the graphs plot from; the redraw
                // afterwards shows the effect rows it wrote into the sheet.
                build_effect_table();
                draw_main_effect_graphs(menus.graph_choice);
                show_recalculated_sheet();
                break;
            case GraphChoice::Interactions: draw_interaction_plot(); break;
        }
        pcsim::setcolor(color);
    }
    clear_message();
    pcsim::outtextxy(kMessageX, kMessageY, "Select the Draw option to view graphs...");
}

}  // namespace vantor
