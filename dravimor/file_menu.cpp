// Option 12: save (only when the simulation is complete), load, or leave.
#include "pcsim/console.h"
#include "pcsim/graphics.h"

#include "console_io.h"
#include "definition.h"
#include "line_editor.h"
#include "option_screens.h"
#include "simulation_dialogs.h"

namespace dravimor {

// Completeness is read once on entry and decides the notice, the colour of the first entry and the
// lowest accepted key, so saving is reached only with a complete definition.
void run_file_menu() {
    const bool complete = definition_status.complete;
    show_title(33, "Select Action");
    if (!complete)
        put_at(5, 25, pcsim::LIGHTRED, "SIMULATION HAS NOT BEEN COMPLETELY DEFINED, YOU CANNOT SELECT OPTION 1.");
    put_at(28, 17, complete ? pcsim::LIGHTCYAN : pcsim::CYAN, "1 --> Save To File");
    pcsim::textcolor(pcsim::LIGHTCYAN);
    put_at(28, 19, "2 --> Load From File");
    put_at(28, 21, "3 --> Quit File Menu");
    const char lowest = complete ? '1' : '2';
    char answer;
    for (;;) {
        put_at(34, 24, complete ? "[1..3]: " : "[2..3]: ");
        answer = edit_letter('3', 42, 24);
        // The answers compare as characters: with an incomplete definition '1' is below '2', so it
        // beeps and asks again. '3' falls through both calls below and just returns.
        if (answer >= lowest && answer <= '3') break;
        beep();
    }
    if (answer == '1') save_simulation();
    if (answer == '2') load_simulation(LoadFor::Design);
}

}  // namespace dravimor
