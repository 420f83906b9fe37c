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

    void initialise() override;
    // Runs the screen until it closes: 0 chart, 1 animation, 2 DOE screen anew, -2 leave.
    // Going back from the first set-up question gives 1.
    int run();

private:
    // The matrix questions; false when the user went back from the first.
    bool set_up();
    void apply_settings();
    void draw_header() const;
    void fill();
    void redefine();
    void set_control_values();
    void choose_replications();
    void save_data();
    void clear_area(int bottom) const;

    FactorTable working_copy_;
    Experiment experiment_;
    int area_x_ = 0;
};

// A response as the matrix shows it: at most 4 significant digits, no "0" before the point,
// and ".1" for anything smaller.
std::string matrix_cell_text(float y);

}  // namespace arbelune
