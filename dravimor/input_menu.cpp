/*
 * Draws twelve options in two columns and runs the keyboard loop that moves a highlight among them
 * and opens the selected option's dialog. Labels take the upper part of the screen; rows 14 to 25
 * are shared, holding the instructions until Enter clears them for a dialog and again when it
 * returns. Label colours come from the highlight and from the chosen flags in definition_status.
 * Enter on option 6 updates completeness and ends the loop, the only way out.
 */
#include "input_menu.h"

#include "pcsim/console.h"
#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "console_io.h"
#include "definition.h"
#include "option_screens.h"

namespace dravimor {

namespace {

constexpr int kCurrentColor = pcsim::LIGHTRED;
constexpr int kChosenColor = pcsim::LIGHTGREEN;
constexpr int kUnchosenColor = pcsim::LIGHTCYAN;

std::string label(int option) {
    static const char* const kLabels[kOptionCount + 1] = {
        "",
        "Situation",
        "Factor Names",
        "Response Variable",
        "Theoretical Model",
        "Response Error ",
        "Quit/Run Simulation",
        "Dispersion Effect",
        "Range Factor",
        "Optimum Response Value",
        "Set Objective",
        "Spec Limits",
        "File",
    };
    std::string text = kLabels[option];
    if (option == 5) text += kSigma;
    return text;
}

// Options 1 to 6 fill the left column and 7 to 12 the right, two rows apart: option 8 lands at
// column 54, row 4.
int label_column(int option) { return option <= 6 ? 14 : 54; }
int label_row(int option) { return option <= 6 ? 2 * option : 2 * (option - 6); }

void draw_label(int option, bool current) {
    const int color = current ? kCurrentColor : definition_status.chosen[option] ? kChosenColor : kUnchosenColor;
    put_at(label_column(option), label_row(option), color, label(option));
}

void draw_instructions() {
    clear_rows(14, 25);
    pcsim::textcolor(pcsim::YELLOW);
    put_at(1, 15, "In order to completely define a simulation ALL of the options above the green");
    put_at(1, 17, "line must be chosen.  Once an option has been chosen it will turn green.  You");
    put_at(1, 19, "may reselect an option as many times as you wish.  Once all of the options above");
    put_at(1, 21, "green line have turned green your simulation has been fully defined.");
    put_at(1, 23, pcsim::WHITE, "   Arrow keys highlight options.  Enter key selects the highlighted option.");
}

void draw_menu(int current) {
    pcsim::clrscr();
    put_at(32, 1, pcsim::WHITE, "SELECT AN OPTION");
    for (int option = 1; option <= kOptionCount; ++option) draw_label(option, option == current);
    // Thirty-eight pairs fill columns 2 to 77 of row 11, between options 5 and 11 on row 10 and
    // options 6 and 12 on row 12.
    std::string green_line;
    for (int i = 1; i <= 38; ++i) green_line += std::string(" ") + kHorizontalLine;
    put_at(2, 11, pcsim::LIGHTGREEN, green_line);
    put_at(1, 13, pcsim::LIGHTBLUE, std::string(80, kDoubleLine));
    draw_instructions();
}

// Up and down wrap within a column, so 7 goes up to 12 rather than 6. Left and right keep the row
// (3 and 9) and return the option unchanged at an edge, which the caller takes as no move.
int moved(int option, int scan) {
    switch (scan) {
        case pcsim::SC_UP:
            if (option == 7) return 12;
            if (option == 1) return 6;
            return option - 1;
        case pcsim::SC_DOWN:
            if (option == 12) return 7;
            if (option == 6) return 1;
            return option + 1;
        case pcsim::SC_RIGHT: return option <= 6 ? option + 6 : option;
        case pcsim::SC_LEFT: return option >= 7 ? option - 6 : option;
        default: return option;
    }
}

// The labels of options 1-5 and 7-11 in the colours of their chosen flags (a load marks them
// all chosen).
void redraw_option_labels() {
    for (int option = 1; option <= 11; ++option)
        if (option != 6) draw_label(option, false);
}

void run_option(int option) {
    switch (option) {
        case 1: edit_situation(); break;
        case 2: edit_factor_names(); break;
        case 3: edit_response_variable(); break;
        case 4: edit_model(); break;
        case 5: edit_response_error(); break;
        case 7: edit_dispersion(); break;
        case 8: edit_ranges(); break;
        case 9: edit_optimum(); break;
        case 10: edit_objective(); break;
        case 11: edit_spec_limits(); break;
        // A load changes the chosen flags behind the labels, so they are drawn again. Option 12 is
        // the current one here, so drawing the others as not current loses no highlight.
        case 12:
            run_file_menu();
            redraw_option_labels();
            break;
        default: break;
    }
}

}  // namespace

void run_input_menu() {
    int current = 1;
    draw_menu(current);
    for (;;) {
        pcsim::gotoxy(label_column(current), label_row(current));
        const int key = read_key();
        if (key == pcsim::KEY_ENTER) {
            clear_rows(14, 25);
            if (current == 6) {
                update_completeness();
                return;
            }
            // The flag is set before the dialog runs, but the label stays red while highlighted
            // and turns green once the highlight moves on. Option 12 sets no flag.
            if (current != 12) definition_status.chosen[current] = true;
            run_option(current);
            draw_instructions();
        } else if (key >= kExtended) {
            const int next = moved(current, key - kExtended);
            if (next != current) {
                draw_label(current, false);
                draw_label(next, true);
                current = next;
            }
        }
    }
}

}  // namespace dravimor
