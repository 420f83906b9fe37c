// The program: start-up, the title, design mode (the input menu and the main menu) or run
// mode (a prepared simulation file only run), and the scenario screen.
#include "formats/simulation_file.h"
#include "pcsim/console.h"
#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"
#include "pcsim/random.h"

#include "console_io.h"
#include "definition.h"
#include "dravimor.h"
#include "input_menu.h"
#include "line_editor.h"
#include "production_runs.h"
#include "simulation_dialogs.h"
#include "title_screen.h"
#include "trial_budget.h"
#include "trial_table.h"
#include "trials.h"

namespace dravimor {

namespace {

// run_mode is set once at start-up. input_menu_next is a request: start_design_mode and the main
// menu raise it, and the loop in run answers it and takes it back.
struct ShellState {
    bool run_mode = false;
    bool input_menu_next = false;
};

ShellState shell;

void ask_factor_count() {
    pcsim::clrscr();
    for (;;) {
        put_at(20, 11, pcsim::LIGHTCYAN, "Number of Main Effect Variables [2..5]: ");
        // The field holds one character, so the range test below only has to turn away single
        // digits such as 1 or 6.
        std::string text = " ";
        edit_line(text, 60, 11, 1);
        put_at(60, 11, text);
        long count;
        if (!parse_whole(text, &count)) {
            beep();
        } else if (count >= 2 && count <= kMaxFactors) {
            simulation.factor_count = static_cast<int16_t>(count);
            return;
        }
    }
}

void start_design_mode() {
    for (;;) {
        pcsim::clrscr();
        // The factor count is set before reset_definition runs on either path: the maximum for an
        // old design, the user's number for a new one. An old design then takes its count from the
        // loaded file.
        simulation.factor_count = kMaxFactors;
        put_at(17, 10, pcsim::LIGHTGREEN, "Is this a (N)ew design or an (O)ld design : ");
        const int key = read_key();
        // Extended keys lie at kExtended and above. They become 0 here, so toupper sees only
        // character codes and the key counts as a wrong answer.
        const int answer = key < kExtended ? std::toupper(key) : 0;
        if (answer == 'O') {
            reset_definition();
            // This returns only when a file has been loaded, so leaving the loop needs no check.
            load_simulation(LoadFor::Design);
            break;
        }
        if (answer == 'N') {
            ask_factor_count();
            reset_definition();
            break;
        }
        pcsim::textcolor(pcsim::LIGHTRED);
        // Control characters and extended keys are not echoed, only codes from 32 up.
        if (answer >= 32) pcsim::putch(answer);
        put_at(17, 12, "Response must be N or O! Any key to continue...");
        wait_key();
    }
    shell.input_menu_next = true;
}

void start_run_mode() {
    pcsim::clrscr();
    simulation.factor_count = kMaxFactors;
    reset_definition();
    load_simulation(LoadFor::Run);
    // The bill is read from the definition just loaded, so the budget can be opened only after the
    // load. It replaces the empty one set at start-up.
    open_budget(formats::run_bill(simulation));
}

void show_scenario() {
    pcsim::clrscr();
    pcsim::textcolor(pcsim::LIGHTBLUE);
    pcsim::cputs(right("Scenario", 44) + "\n\n");
    pcsim::textcolor(pcsim::LIGHTCYAN);
    // The run-mode mark is the file's, not the scenario's: its line shows empty. A mark with a
    // bill shows whole, so the student reads the run cost and the budget with the scenario.
    for (int i = 1; i <= kScenarioLines; ++i) {
        // Only a line that equals the bare mark is blanked; a line with anything more is shown in
        // full.
        const std::string& line = simulation.scenario[i];
        pcsim::cputs((line == formats::kRunModeMark ? std::string() : line) + "\n\n");
    }
    pcsim::cputs("\n");
    pcsim::textcolor(pcsim::LIGHTBLUE);
    pcsim::cputs(right("Hit any key to continue...", 53));
    wait_key();
}

void draw_main_menu() {
    const bool complete = definition_status.complete;
    pcsim::clrscr();
    put_at(33, 3, pcsim::LIGHTBLUE, "Select Option");
    pcsim::textcolor(complete ? pcsim::LIGHTCYAN : pcsim::CYAN);
    put_at(25, 6, "1 --> Make Production Runs.");
    put_at(25, 8, "2 --> Make Offline Experimental Trials.");
    pcsim::textcolor(pcsim::LIGHTCYAN);
    if (shell.run_mode) {
        put_at(25, 10, "3 --> View Scenario.");
    } else {
        put_at(25, 10, "3 --> Return To Input Menu.");
        put_at(25, 12, "4 --> Input New Simulation.");
    }
    put_at(25, 14, "5 --> Quit The Program.");
    if (!complete) {
        put_at(5, 24, pcsim::LIGHTRED, "SIMULATION HAS NOT BEEN COMPLETELY DEFINED, YOU CANNOT SELECT 1 OR 2.");
        pcsim::textcolor(pcsim::LIGHTCYAN);
    }
}

char ask_main_choice() {
    const char* prompt = shell.run_mode ? "[1,2,3,5]:" : definition_status.complete ? "  [1..5]: " : "  [3..5]: ";
    // In design mode 1 and 2 are accepted even while the definition is incomplete;
    // main_menu_action then refuses them with a beep. In run mode 4 is left out, so the definition
    // cannot be reset from there.
    const std::string accepted = shell.run_mode ? "1235" : "12345";
    for (;;) {
        put_at(31, 17, prompt);
        pcsim::clreol();
        const char answer = edit_letter(' ', 42, 17);
        if (answer != ' ' && accepted.find(answer) != std::string::npos) return answer;
        beep();
    }
}

// Runs one choice of the main menu; false when the program is to end.
bool main_menu_action(char choice) {
    switch (choice) {
        case '1':
        case '2':
            if (!definition_status.complete)
                beep();
            else if (choice == '1')
                make_production_runs();
            else
                make_trials();
            return true;
        case '3':
            if (shell.run_mode)
                show_scenario();
            else
                shell.input_menu_next = true;
            return true;
        case '4':
            // The definition and the marks of the chosen options are cleared together, so the
            // input menu starts with neither left from the previous simulation.
            reset_definition();
            clear_chosen();
            shell.input_menu_next = true;
            return true;
        // Of the accepted answers only 5 arrives here, and false ends the loop in run.
        default: return false;
    }
}

}  // namespace

int run(int argc, char** argv) {
    shell = ShellState{};
    // Run mode needs the switch as the first argument, spelled exactly; otherwise the program
    // starts in design mode.
    shell.run_mode = argc > 1 && std::string(argv[1]) == kRunSwitch;
    init_definition();
    reset_trials();
    // No bill applies until start_run_mode has loaded a file, so design mode keeps this empty
    // budget.
    open_budget(std::nullopt);

    pcsim::randomize();
    pcsim::set_break_checking(false);
    pcsim::flush_keys();
    // Leaving at the title ends the program before a mode has started.
    if (!show_title_screen()) return 0;

    if (shell.run_mode) {
        start_run_mode();
        show_scenario();
    } else {
        start_design_mode();
    }
    for (;;) {
        // The input menu runs before the main menu is drawn, so the main menu shows the
        // completeness the user has just left behind. After a start in run mode the request is
        // never raised.
        if (shell.input_menu_next) {
            run_input_menu();
            shell.input_menu_next = false;
        }
        draw_main_menu();
        if (!main_menu_action(ask_main_choice())) break;
    }
    pcsim::textcolor(pcsim::LIGHTGRAY);
    pcsim::clrscr();
    return 0;
}

}  // namespace dravimor
