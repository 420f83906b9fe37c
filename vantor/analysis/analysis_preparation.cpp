#include "analysis/analysis_preparation.h"

#include "pcsim/graphics.h"

#include "core/state.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "worksheet/recalculation.h"
#include "worksheet/sheet_draw.h"

namespace vantor {

int begin_analysis(const std::string& message) {
    clear_message();
    pcsim::outtextxy(kMessageX, kMessageY, message);
    clear_rect(320, 1, 638, 177);
    recalculate();
    return pcsim::getcolor();
}

void show_recalculated_sheet() {
    redraw_sheet(Redraw::Everything);
    // The numbers on the screen are current now: the "*" of a pending recalculation goes, as
    // after F9. (The interaction plot leaves the worksheet as it was drawn, and its "*" with it.)
    if (!design.recalc_pending) clear_recalc_marker();
}

void refuse_incomplete_replicates() {
    clear_message();
    bell();
    pcsim::outtextxy(kMessageX, kMessageY, "Must complete entry of replicates! <any key to cont...>");
    read_key();
    clear_message();
}

}  // namespace vantor
