#include "shell/arbelune.h"

#include "pcsim/console.h"
#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"
#include "pcsim/random.h"

#include "doe/doe_screen.h"
#include "model/factor_table.h"
#include "output/output_selection.h"
#include "shell/simulation_screen.h"
#include "ui/menu_dialog.h"
#include "ui/mouse.h"
#include "ui/owned.h"

namespace arbelune {

namespace {

// Which view the simulation screen shows: -1 the chart, 0 and 1 the animation.
constexpr int kChartView = -1;

enum class Showing { Simulation, Doe };

bool start_graphics() {
    int driver = pcsim::VGA, mode = pcsim::VGAHI;
    pcsim::initgraph(&driver, &mode, "");
    if (pcsim::graphresult() != pcsim::grOk) {
        pcsim::cputs("FATAL ERROR\n");
        pcsim::cputs("Graphics error: you must have a VGA capable computer\n");
        pcsim::cputs("Press any key to return to DOS\n");
        pcsim::getch();
        return false;
    }
    pcsim::setviewport(0, 0, pcsim::getmaxx(), pcsim::getmaxy(), pcsim::CLIP_OFF);
    // YELLOW is shown black everywhere in the program.
    pcsim::setpalette(pcsim::YELLOW, pcsim::BLACK);
    pcsim::setbkcolor(pcsim::LIGHTGRAY);
    pcsim::setlinestyle(pcsim::SOLID_LINE, 0, pcsim::NORM_WIDTH);
    pcsim::clearviewport();
    return true;
}

// 0 or 1 for a simulation, anything else to leave the program.
int selection_menu() {
    pcsim::setbkcolor(pcsim::LIGHTGRAY);
    pcsim::cleardevice();
    const MenuLayout layout{200, 28,
                            50,  {"AIRLINE SIMULATION #1", "AIRLINE SIMULATION #2", "EXIT TO DOS"},
                            25,  {"SELECT THE ANIMATION GRAPHIC"}};
    return ask_menu(130, 125, 450, 120, DialogColours{pcsim::YELLOW, pcsim::WHITE, pcsim::YELLOW, pcsim::GREEN},
                    layout);
}

// The screens of one simulation until the user leaves it.
void run_simulation(int choice) {
    int view_code = choice;
    Showing showing = Showing::Simulation;
    for (;;) {
        int result;
        if (showing == Showing::Simulation) {
            const std::unique_ptr<SimulationScreen> screen = make_owned<SimulationScreen>(view_code, choice == 0);
            result = screen->run();
        } else {
            const std::unique_ptr<DoeScreen> screen = make_owned<DoeScreen>();
            result = screen->run();
        }
        switch (result) {
            case 0:
                view_code = kChartView;
                showing = Showing::Simulation;
                break;
            case 1:
                view_code = choice;
                showing = Showing::Simulation;
                break;
            case 2: showing = Showing::Doe; break;
            case -2: return;
            default: break;
        }
    }
}

}  // namespace

int run(int, char**) {
    // The mouse is set up before anything else, as the driver's users expected.
    mouse.set_up();
    output_selection = OutputSelection{};
    factor_table = FactorTable{};
    simulation_number = 0;
    chart_scale = ChartScale{};
    if (!start_graphics()) return 1;
    pcsim::randomize();
    for (;;) {
        const int choice = selection_menu();
        if (choice != 0 && choice != 1) break;
        reset_factors(choice);
        // A simulation starts without output, as its file button shows.
        output_selection.type = kOutputNone;
        run_simulation(choice);
    }
    pcsim::closegraph();
    return 0;
}

}  // namespace arbelune
