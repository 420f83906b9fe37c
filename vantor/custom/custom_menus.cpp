/*
 * Passes menu letters on to their commands or submenus; a letter that matches none does nothing.
 */
#include "custom/custom_menus.h"

#include "core/state.h"
#include "custom/custom_sheet.h"
#include "worksheet/column_commands.h"
#include "worksheet/command_menus.h"

namespace vantor {

void custom_worksheet_command(int letter) {
    // The column commands get the letter first; true means it was handled.
    if (column_menu_command(letter)) return;
    if (letter == 'E') {
        highlight_entry(4);
        erase_all();
    }
}

void custom_analyze_command(int letter) {
    switch (letter) {
        case 'C': enter_submenu(kMenuColStats); break;
        case 'T': enter_submenu(kMenuTemplates); break;
        default: break;
    }
}

}  // namespace vantor
