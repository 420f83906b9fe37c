// The simulation screen: a slider for each factor with its "-" and "+" buttons, the run
// buttons, the output file and the view (the airport animation or the X-bar/R chart).
#pragma once

#include <memory>

#include "output/run_view.h"
#include "ui/screen.h"

namespace arbelune {

class SimulationScreen : public Screen {
public:
    static constexpr int kContinuous = 16;
    static constexpr int kSingle = 17;
    static constexpr int kChangeView = 18;
    static constexpr int kFile = 19;
    static constexpr int kExit = 20;
    static constexpr int kButtonCount = 21;

    // view_code -1 shows the chart, 0 or 1 the animation; with_goal gives the chart the
    // goal of simulation #1. Reads factor_table.
    SimulationScreen(int view_code, bool with_goal);
    // The sliders' values become the factors' current settings. Writes factor_table.
    ~SimulationScreen() override;

    // Reads chart_scale and mouse.
    void initialise() override;
    // Both read factor_table and mouse.
    void focus_next(int direction) override;
    void focus_by_arrow(int key) override;

    // Runs the screen until it closes: 0 chart, 1 animation, 2 DOE screen, -2 leave. Reads
    // factor_table, simulation_number and chart_scale; reads and writes output_selection and
    // mouse.
    int run();

private:
    // Reads factor_table.
    int slider_buttons() const;
    // count flights at the sliders' settings, stopped early by a key. Reads factor_table and
    // simulation_number; reads and writes output_selection and mouse.
    void run_flights(int count);
    // Writes output_selection; reads and writes mouse.
    void choose_file();

    int view_code_;
    bool with_goal_;
    std::unique_ptr<RunView> view_;
};

}  // namespace arbelune
