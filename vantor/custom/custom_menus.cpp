#include "custom/custom_menus.h"

#include "core/state.h"
#include "custom/custom_sheet.h"
#include "worksheet/column_commands.h"
#include "worksheet/command_menus.h"

namespace vantor {

void custom_worksheet_command(int letter) {
    switch (letter) {
        case 'C':
            highlight_entry(1);
            set_column_width();
            break;
        case 'F':
            highlight_entry(2);
            set_column_format();
            break;
        case 'L':
            highlight_entry(3);
            set_column_label();
            break;
        case 'E':
            highlight_entry(4);
            erase_all();
            break;
        default: break;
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
