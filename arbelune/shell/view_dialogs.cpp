/*
 * Puts two fixed questions to the user through ask_menu, in the same box and colours, and passes
 * on the answer.
 */
#include "shell/view_dialogs.h"

#include "output/output_selection.h"
#include "ui/menu_dialog.h"

namespace arbelune {

namespace {

constexpr DialogColours kColours{14, 15, 14, 1};

}  // namespace

int ask_view() {
    // Done before asking, so the output type is reset even when the question is left with Esc.
    output_selection.type = OUTPUT_NONE;
    MenuLayout layout;
    layout.button_width = 180;
    layout.button_height = 25;
    layout.first_row = 45;
    layout.labels = {"X(bar) R CHART", "ANIMATION GRAPHIC", "DOE SCREEN"};
    layout.title_offset = 20;
    layout.titles = {"WHAT VIEW WOULD YOU LIKE TO CHANGE TO?"};
    return ask_menu(120, 100, 400, 120, kColours, layout);
}

bool ask_exit() {
    MenuLayout layout;
    layout.button_width = 80;
    layout.button_height = 25;
    layout.first_row = 55;
    layout.labels = {"YES", "NO"};
    layout.title_offset = 20;
    layout.titles = {"DO YOU WANT TO EXIT THIS SIMULATOR"};
    // Only YES, index 0, gives true; NO (1) and Esc (-2) both count as no.
    return ask_menu(120, 100, 400, 120, kColours, layout) == 0;
}

}  // namespace arbelune
