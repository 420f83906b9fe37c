#include "shell/worksheet_loop.h"

#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "core/command_menus.h"
#include "core/keys.h"
#include "core/recalculation.h"
#include "core/worksheet.h"
#include "shell/menu_handlers.h"

namespace vantor {

void menu_key(const Key& key) {
    const int letter = chosen_menu_letter(key);
    if (letter == 0) return;
    pcsim::setcolor(pcsim::LIGHTGRAY);
    switch (menus.menu_id) {
        case kMenuMainBar: main_bar_command(letter); break;
        case kMenuWorksheet: worksheet_menu_command(letter); break;
        case kMenuGraph: graph_menu_command(letter); break;
        case kMenuFiles: files_menu_command(letter); break;
        case kMenuAnalyze: analyze_menu_command(letter); break;
        default: break;
    }
}

void run_worksheet() {
    while (!menus.leave_sheet) {
        if (view.key_pending)
            view.key_pending = false;
        else
            view.last_key = read_key();
        const Key key = view.last_key;
        if (is_scan(key, pcsim::SC_F9)) {
            recalculation_key();
            continue;
        }
        switch (view.focus) {
            case SheetFocus::Cursor: cursor_key(key); break;
            case SheetFocus::Entry: entry_key(key); break;
            case SheetFocus::Menus: menu_key(key); break;
            case SheetFocus::Loading: break;
        }
    }
}

}  // namespace vantor
