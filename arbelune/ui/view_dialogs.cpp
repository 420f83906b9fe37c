/*
 * Asks two fixed questions through ask_menu, in the same colours and box, and returns the chosen
 * index or a yes-or-no answer.
 */
#include "ui/view_dialogs.h"

#include "pcsim/graphics.h"

#include "ui/menu_dialog.h"

namespace arbelune {

namespace {

constexpr DialogColours kColours{pcsim::YELLOW, pcsim::WHITE, pcsim::YELLOW, pcsim::BLUE};

}  // namespace

int ask_view() {
    const MenuLayout layout{180, 25,
                            45,  {"X(bar) R CHART", "ANIMATION GRAPHIC", "DOE SCREEN"},
                            20,  {"WHAT VIEW WOULD YOU LIKE TO CHANGE TO?"}};
    return ask_menu(120, 100, 400, 120, kColours, layout);
}

bool ask_exit() {
    const MenuLayout layout{80, 25, 55, {"YES", "NO"}, 20, {"DO YOU WANT TO EXIT THIS SIMULATOR"}};
    // Only index 0, YES, gives true, so NO and a cancelled menu both mean staying.
    return ask_menu(120, 100, 400, 120, kColours, layout) == 0;
}

}  // namespace arbelune
