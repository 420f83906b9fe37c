// The entries of the main bar: Worksheet, Graph, Print, Analyze, Files, Display, Main Menu.
#include "shell/menu_handlers.h"

#include "pcsim/graphics.h"

#include "core/command_menus.h"
#include "core/menu_line.h"
#include "core/printer.h"
#include "core/prompts.h"
#include "core/screen.h"
#include "core/sheet_draw.h"
#include "core/state.h"
#include "core/worksheet_print.h"
#include "regression/regression_command.h"

namespace vantor {
namespace {

void graph_entry() {
    menus.graph_choice = GraphChoice::ThreeGraphs;
    if (!is_array_family()) {
        highlight_entry(2);
        option_not_available();
        return;
    }
    enter_submenu(kMenuGraph);
    pcsim::outtextxy(kMessageX, kMessageY, "Select the Draw option to view graphs...");
}

void print_entry() {
    highlight_entry(3);
    if (wait_for_printer("Printer not ready!  Please fix and hit any key to cont (Esc to abort).")) print_worksheet();
}

// Array designs have their submenu; a central composite design is regressed at once.
void analyze_entry() {
    switch (design.family) {
        case DesignFamily::Array:
            enter_submenu(kMenuAnalyze);
            break;
        case DesignFamily::CentralComposite:
            highlight_entry(4);
            regression_command();
            draw_menu_line();
            highlight(4, true);
            break;
    }
}

// Display: the worksheet over the whole width, or back to the left half.
void display_entry() {
    highlight_entry(6);
    const bool full = view.full_width;
    const std::string question = std::string("OK to make spread sheet ") + (full ? "small" : "big") + " <Y or N> ? ";
    if (ask_yes_no(question, 326)) {
        if (full) {
            view.full_width = false;
            clear_right_half_with_divider();
            redraw_sheet(Redraw::cells_and_header);
            erase_cursor_box(view.cur_col, view.cur_row);
            view.cur_col = view.cur_row = 1;
        } else {
            view.full_width = true;
            clear_rect(319, 1, 638, 177);
            pcsim::setcolor(pcsim::LIGHTGREEN);
            pcsim::line(319, 20, 639, 20);
            redraw_sheet(Redraw::cells_and_header);
        }
        draw_cursor_box();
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
        case 'W': enter_submenu(kMenuWorksheet); break;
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
