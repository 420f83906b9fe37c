// The entries of the Worksheet, Graph, Files and Analyze submenus.
#include "shell/menu_handlers.h"

#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "analysis/analysis_commands.h"
#include "analysis/analysis_kind.h"
#include "core/state.h"
#include "core/text_format.h"
#include "design/alias_pattern.h"
#include "design/design_file.h"
#include "design/setup_dialogs.h"
#include "experiments/sn_mode.h"
#include "regression/regression_command.h"
#include "ui/keys.h"
#include "ui/menu_line.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "worksheet/column_commands.h"
#include "worksheet/command_menus.h"
#include "worksheet/recalculation.h"
#include "worksheet/sheet_draw.h"

namespace vantor {

void worksheet_menu_command(int letter) {
    if (column_menu_command(letter)) return;
    if (letter == 'R') {
        highlight_entry(4);
        redo_levels();
    }
}

namespace {

// The Graph menu's entry of each choice.
int entry_of(GraphChoice choice) {
    switch (choice) {
        case GraphChoice::ThreeGraphs: return 1;
        case GraphChoice::MeanBig: return 2;
        case GraphChoice::LnSBig: return 3;
        case GraphChoice::ThirdStatBig: return 4;
        case GraphChoice::Interactions: return 5;
    }
    // Reached only by a value that matches no case; the first entry then stands in.
    return 1;
}

}  // namespace

void graph_menu_command(int letter) {
    // 'S' and 'B' both choose ThirdStatBig, but 'S' does nothing in the factorial variant, while
    // 'B' is accepted in either.
    if (letter == 'S' && design.factorial_variant) return;
    std::string message = "Graph mode switched as requested... Any key to cont...";
    switch (letter) {
        case 'D': draw_graphs(); return;
        case '3': menus.graph_choice = GraphChoice::ThreeGraphs; break;
        case 'M': menus.graph_choice = GraphChoice::MeanBig; break;
        case 'L': menus.graph_choice = GraphChoice::LnSBig; break;
        case 'S':
        case 'B': menus.graph_choice = GraphChoice::ThirdStatBig; break;
        case 'I':
            // Interactions need two levels. Otherwise only the message changes and the earlier
            // graph choice stays in force.
            if (design.level_count == 2)
                menus.graph_choice = GraphChoice::Interactions;
            else
                message = "Can't graph interactions w/3 levs..Any key to cont...";
            break;
        default: return;
    }
    // The highlight follows the stored choice, not the letter typed. If MeanBig is active on a
    // three-level design, 'I' shows the refusal and the highlight goes to entry 2.
    highlight_entry(entry_of(menus.graph_choice));
    any_key_message(message);
    pcsim::outtextxy(kMessageX, kMessageY, "Select the Draw option to view graphs...");
}

void files_menu_command(int letter) {
    if (letter == 'L') {
        highlight_entry(1);
        load_design();
    } else if (letter == 'S') {
        highlight_entry(2);
        save_design();
    }
}

namespace {

void response_type_entry() {
    highlight_entry(3);
    pcsim::outtextxy(
        kMessageX, kMessageY,
        "Enter new response type  [1.." + digit_text(design.type_count) + "] : " + digit_text(design.current_type));
    const int d = read_digit_choice(design.type_count, "Type  switched to ");
    if (d > 0) {
        // The prediction equation was made from the other type's effects.
        if (d != design.current_type) design.pred_ready = false;
        design.current_type = static_cast<int16_t>(d);
        mark_recalc_pending();
    }
    clear_message();
}

void sn_mode_entry() {
    highlight_entry(4);
    const int d = ask_sn_mode_digit();
    if (d > 0) {
        // The digit is cast directly, so the values of SnMode must match the digits the question
        // offers.
        design.sn_mode = static_cast<SnMode>(d);
        mark_recalc_pending();
    }
    clear_message();
}

void alias_entry() {
    const int entry = design.factorial_variant ? 4 : 5;
    highlight_entry(entry);
    const int n = design.run_count;
    const int a = design.assigned_factors;
    if (n == 4 && a == 3) {
        show_fixed_alias_pattern("Alias Pattern - Design is resolution 3");
        any_key_message("Any key to continue...");
        clear_rect(320, 1, 638, 177);
        redraw_sheet(Redraw::Everything);
        clear_message();
    } else if ((n == 8 && a > 3) || (n == 16 && a > 4)) {
        show_alias_pattern();
        any_key_message("Any key to continue... ");
        pcsim::cleardevice();
        draw_frame();
        redraw_sheet(Redraw::Everything);
        if (design.recalc_pending) show_recalc_marker();
        draw_menu_line();
    } else if (n == 4 || n == 8 || n == 16) {
        any_key_message("Your design is a full factorial! Any key to cont...");
    } else {
        any_key_message("Not available for this design... Any key to cont...");
    }
    highlight(entry, true);
}

void regression_entry() {
    const int entry = design.factorial_variant ? 5 : 6;
    highlight_entry(entry);
    const int n = design.run_count;
    bool offered = false;
    switch (design.family) {
        case DesignFamily::Array: offered = n == 4 || n == 8 || n == 12 || n == 16; break;
        case DesignFamily::CentralComposite: offered = true; break;
        case DesignFamily::Custom: break;  // its Graph / Regress fits columns of its own choosing
    }
    if (offered) {
        regression_command();
        draw_frame();
        redraw_sheet(Redraw::Everything);
        draw_cursor_box();
        draw_menu_line();
    } else {
        any_key_message("Regression not recommended for this design... Any key to cont...");
    }
    highlight(entry, true);
}

}  // namespace

void analyze_menu_command(int letter) {
    switch (letter) {
        case 'Y':
            highlight_entry(1);
            analyze_effects(AnalysisKind::MeanAnova);
            break;
        case 'L':
            highlight_entry(2);
            analyze_effects(AnalysisKind::Deviation);
            break;
        case 'R': response_type_entry(); break;
        case 'S':
            if (!design.factorial_variant) sn_mode_entry();
            break;
        case 'A': alias_entry(); break;
        case 'M': regression_entry(); break;
        default: break;
    }
}

}  // namespace vantor
