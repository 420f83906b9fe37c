// Start-up and the outer cycle: graphics, the title once, then for ever the reset, the main
// menu, the chosen design and its worksheet.
#include "shell/program.h"

#include "pcsim/console.h"
#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"
#include "pcsim/random.h"

#include "analysis/effect_table.h"
#include "core/state.h"
#include "custom/custom_graph.h"
#include "design/alias_pattern.h"
#include "regression/regression_model.h"
#include "shell/main_menu.h"
#include "shell/title_screens.h"
#include "shell/worksheet_loop.h"
#include "ui/screen.h"
#include "worksheet/sheet_draw.h"

namespace vantor {
namespace {

void report_unsupported(int detected) {
    pcsim::clrscr();
    pcsim::gotoxy(20, 12);
    bell();
    pcsim::cputs("Unsupported Graphics Device! (" + std::to_string(detected) + ")");
    pcsim::cputs("\n\n");
}

// EGA, VGA and their relatives are driven as EGA 640 x 200 in 16 colours, CGA and MCGA in
// their 640 x 200 two-colour modes. False (after the message) for any other hardware, or
// when the hardware refuses the mode.
bool start_graphics() {
    pcsim::registerbgidriver(pcsim::EGAVGA_driver);
    pcsim::registerbgidriver(pcsim::CGA_driver);
    int driver = pcsim::DETECT;
    int mode = 0;
    pcsim::detectgraph(&driver, &mode);
    const int detected = driver;
    switch (driver) {
        case pcsim::EGA:
        case pcsim::EGA64:
        case pcsim::EGAMONO:
        case pcsim::VGA:
            hardware.is_vga = driver == pcsim::VGA;
            driver = pcsim::EGA;
            mode = pcsim::EGALO;
            break;
        case pcsim::CGA: mode = pcsim::CGAHI; break;
        case pcsim::MCGA: mode = pcsim::MCGAMED; break;
        default: report_unsupported(detected); return false;
    }
    pcsim::initgraph(&driver, &mode, "");
    if (pcsim::graphresult() != pcsim::grOk) {
        report_unsupported(detected);
        return false;
    }
    hardware.driver = static_cast<int16_t>(driver);
    hardware.mode = static_cast<int16_t>(mode);
    return true;
}

void reset_for_main_menu() {
    reset_worksheet();
    reset_custom_graph();
    pcsim::setfillstyle(pcsim::EMPTY_FILL, pcsim::BLACK);
    pcsim::settextjustify(pcsim::LEFT_TEXT, pcsim::BOTTOM_TEXT);
    pcsim::set_break_checking(false);
}

}  // namespace

int run(int /*argc*/, char** /*argv*/) {
    initialize_state();
    reset_effect_table();
    defining_relation = DefiningRelation{};
    forget_saved_region();
    reset_regression();
    if (!start_graphics()) return 0;
    pcsim::randomize();
    bool first = true;
    for (;;) {
        reset_for_main_menu();
        if (first) {
            show_title_screen();
            show_information_screen();
            first = false;
        }
        const MenuOutcome outcome = main_menu();
        if (outcome == MenuOutcome::ExitProgram) break;
        if (outcome == MenuOutcome::NoDesign) continue;
        design.sheet_in_use = true;
        draw_cursor_box();
        pcsim::setviewport(0, 0, 639, 199, pcsim::CLIP_OFF);
        menus.menu_item = 1;
        view.key_pending = false;
        menus.leave_sheet = false;
        run_worksheet();
    }
    pcsim::closegraph();
    return 0;
}

}  // namespace vantor
