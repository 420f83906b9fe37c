// The DOE screen: a two-level factorial matrix run against the airline simulation, shown
// with its factor settings and one response per run and replication.
#pragma once

#include <string>

#include "model/factor_table.h"
#include "model/factorial_design.h"
#include "ui/screen.h"

namespace arbelune {

class DoeScreen : public Screen {
public:
    static constexpr int kChangeView = 0;
    static constexpr int kFill = 1;
    static constexpr int kRedefine = 2;
    static constexpr int kSave = 3;
    static constexpr int kExit = 4;

    DoeScreen();

    // Reads factor_table and mouse.
    void initialise() override;
    // Runs the screen until it closes: 0 chart, 1 animation, 2 DOE screen anew, -2 leave.
    // Going back from the first set-up question gives 1. Reads factor_table and
    // simulation_number; writes output_selection; reads and writes mouse.
    int run();

private:
    // The matrix questions; false when the user went back from the first. Reads factor_table;
    // reads and writes mouse.
    bool set_up();
    // Reads factor_table.
    void apply_settings();
    // Reads mouse.
    void draw_header() const;
    // New responses. Reads simulation_number and mouse.
    void fill();
    // Both read factor_table and simulation_number, and read and write mouse.
    void redefine();
    void set_control_values();
    // Reads and writes mouse.
    void choose_replications();
    // Writes output_selection; reads and writes mouse.
    void save_data();
    // Reads mouse.
    void clear_area(int bottom) const;

    FactorTable working_copy_;
    Experiment experiment_;
    int area_x_ = 0;
};

// A response as the matrix shows it: at most 4 significant digits, no "0" before the point,
// and ".1" for anything smaller.
std::string matrix_cell_text(float y);

}  // namespace arbelune
