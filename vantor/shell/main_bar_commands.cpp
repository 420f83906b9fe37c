// The entries of the main bar: Worksheet, Graph, Print, Analyze, Files, Display, Main Menu.
#include "shell/menu_handlers.h"

#include "pcsim/graphics.h"

#include "core/state.h"
#include "regression/regression_command.h"
#include "ui/menu_line.h"
#include "ui/printer.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "worksheet/command_menus.h"
#include "worksheet/sheet_draw.h"
#include "worksheet/worksheet_print.h"

namespace vantor {
namespace {

// Array designs and the custom worksheet have their Graph menus; central composite designs
// none.
void graph_entry() {
    menus.graph_choice = GraphChoice::ThreeGraphs;
    switch (design.family) {
        case DesignFamily::Array: enter_submenu(kMenuGraph); break;
        case DesignFamily::Custom: enter_submenu(kMenuCustomGraph); break;
        case DesignFamily::CentralComposite:
            highlight_entry(2);
            option_not_available();
            return;
    }
    pcsim::outtextxy(kMessageX, kMessageY, "Select the Draw option to view graphs...");
}

void worksheet_entry() {
    switch (design.family) {
        case DesignFamily::Array:
        case DesignFamily::CentralComposite: enter_submenu(kMenuWorksheet); break;
        case DesignFamily::Custom: enter_submenu(kMenuCustomWorksheet); break;
    }
}

void print_entry() {
    highlight_entry(3);
    if (wait_for_printer("Printer not ready!  Please fix and hit any key to cont (Esc to abort).")) print_worksheet();
}

// Array designs and the custom worksheet have their submenus; a central composite design is
// regressed at once.
void analyze_entry() {
    switch (design.family) {
        case DesignFamily::Array: enter_submenu(kMenuAnalyze); break;
        case DesignFamily::CentralComposite:
            highlight_entry(4);
            regression_command();
            draw_menu_line();
            highlight(4, true);
            break;
        case DesignFamily::Custom: enter_submenu(kMenuCustomAnalyze); break;
    }
}

// Display: the worksheet over the whole width, or back to the left half.
void display_entry() {
    highlight_entry(6);
    const bool full = view.full_width;
    const std::string question = std::string("OK to make spread sheet ") + (full ? "small" : "big") + " <Y or N> ? ";
    if (ask_yes_no(question, 326)) {
        if (full)
            narrow_sheet();
        else
            widen_sheet();
    }
    clear_message();
}

void main_menu_entry() {
    highlight_entry(7);
    if (ask_yes_no("OK to return to main menu without saving <Y or N> ? ", 414))
        menus.leave_sheet = true;
    else
        clear_message();
}

}  // namespace

void option_not_available() { any_key_message("Option not available... Any key to cont..."); }

void main_bar_command(int letter) {
    switch (letter) {
        case 'W': worksheet_entry(); break;
        case 'G': graph_entry(); break;
        case 'P': print_entry(); break;
        case 'A': analyze_entry(); break;
        case 'F': enter_submenu(kMenuFiles); break;
        case 'D': display_entry(); break;
        case 'M': main_menu_entry(); break;
        default: break;
    }
}

}  // namespace vantor
