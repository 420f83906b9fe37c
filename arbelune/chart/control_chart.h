// The X-bar/R chart of the flights: subgroups of five, their average and range plotted on
// fixed scales, the newest point at the right edge.
#pragma once

#include <array>
#include <cstdint>

#include "model/factor_table.h"
#include "output/run_view.h"

namespace arbelune {

class ControlChart : public RunView {
public:
    // Draws the frame; `with_goal` adds the goal line of simulation #1. Reads mouse.
    ControlChart(const ChartScale& scale, bool with_goal);

    // As a RunView: show_flight reads factor_table and output_selection; all three read mouse.
    void start_run(int count) override;
    void show_flight(int16_t minutes) override;
    void end_run() override;

    // One response; every fifth completes a subgroup and moves the chart. Reads mouse.
    void add_value(int16_t y);

    static constexpr int kX0 = 195, kY0 = 70;
    static constexpr int kMaxPoints = 11;

    int points() const { return points_; }
    int x_position(int i) const { return x_[i]; }
    int xbar_position(int i) const { return xbar_y_[i]; }
    int range_position(int i) const { return range_y_[i]; }

private:
    // Reads mouse.
    void draw_frame(bool with_goal) const;
    // These two draw without hiding the pointer; their callers hide it.
    void draw_centre_line() const;
    void draw_lines(int colour) const;
    // A run of points at an edge: the message shown after ten, erased when the run breaks.
    void count_edge(bool at_edge, int16_t& run, int16_t& shown, int y, const char* message);

    ChartScale scale_;
    std::array<int16_t, 5> subgroup_{};
    int16_t held_ = 0;
    float last_xbar_ = 0, last_range_ = 0;
    std::array<int16_t, 12> x_{}, xbar_y_{}, range_y_{};
    int16_t points_ = 0;
    int16_t above_run_ = 0, below_run_ = 0;
    int16_t above_shown_ = 0, below_shown_ = 0;
    int count_ = 1;
};

}  // namespace arbelune
