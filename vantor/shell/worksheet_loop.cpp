#include "shell/worksheet_loop.h"

#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "custom/col_stats.h"
#include "custom/custom_graph.h"
#include "custom/custom_keys.h"
#include "custom/custom_menus.h"
#include "custom/templates.h"
#include "shell/menu_handlers.h"
#include "ui/keys.h"
#include "worksheet/command_menus.h"
#include "worksheet/recalculation.h"
#include "worksheet/worksheet.h"

namespace vantor {

void menu_key(const Key& key) {
    const int letter = chosen_menu_letter(key);
    // Zero means the key chose no entry, so no command runs.
    if (letter == 0) return;
    pcsim::setcolor(pcsim::LIGHTGRAY);
    switch (menus.menu_id) {
        case kMenuMainBar:
        case kMenuCustomBar: main_bar_command(letter); break;
        case kMenuWorksheet: worksheet_menu_command(letter); break;
        case kMenuGraph: graph_menu_command(letter); break;
        case kMenuFiles: files_menu_command(letter); break;
        case kMenuAnalyze: analyze_menu_command(letter); break;
        case kMenuCustomWorksheet: custom_worksheet_command(letter); break;
        case kMenuCustomAnalyze: custom_analyze_command(letter); break;
        case kMenuTemplates: template_command(letter); break;
        case kMenuColStats: col_stats_command(letter); break;
        case kMenuCustomGraph: custom_graph_command(letter); break;
        default: break;
    }
}

namespace {

// The cursor's keys: the design worksheets' own, or the custom worksheet's.
void sheet_cursor_key(const Key& key) {
    switch (design.family) {
        case DesignFamily::Array:
        case DesignFamily::CentralComposite: cursor_key(key); break;
        case DesignFamily::Custom: custom_cursor_key(key); break;
    }
}

}  // namespace

void run_worksheet() {
    while (!menus.leave_sheet) {
        // A pending key is already in view.last_key and is handled again without reading the
        // keyboard. The flag is cleared first, so it is replayed only once.
        if (view.key_pending)
            view.key_pending = false;
        else
            view.last_key = read_key();
        // A copy, because the handlers take the key by reference and view.last_key may change
        // while they run.
        const Key key = view.last_key;
        // Tested before the focus, so F9 recalculates whichever part has the keyboard.
        if (is_scan(key, pcsim::SC_F9)) {
            recalculation_key();
            continue;
        }
        switch (view.focus) {
            case SheetFocus::Cursor: sheet_cursor_key(key); break;
            case SheetFocus::Entry: entry_key(key); break;
            case SheetFocus::Menus: menu_key(key); break;
            case SheetFocus::Loading: break;
        }
    }
}

}  // namespace vantor
