// The airport seen through a window: four jets parked at the gate, one taking off for each
// flight, and how late it left.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "output/run_view.h"

namespace arbelune {

class AnimationView : public RunView {
public:
    // Draws the scene with the four jets parked. Reads mouse.
    AnimationView();

    // As a RunView: show_flight reads factor_table and output_selection; all three read mouse.
    void start_run(int count) override;
    void show_flight(int16_t minutes) override;
    void end_run() override;

    static constexpr int kParkedY = 228;
    static constexpr int kRunwayX = 185, kRunwayY = 265;

    int16_t takeoff_state() const { return state_; }

private:
    // Reads mouse.
    void draw_scene() const;
    // A jet with its reference point at (x, y); erased with fill and outline both LIGHTGRAY.
    void draw_jet(int x, int y, int fill, int outline, bool parked);
    // Reads mouse.
    void draw_parked_jets();
    // Reads mouse.
    void take_off();
    // Draws the runway lines again where the jet at x has passed.
    void repair_runway(int x) const;
    // Reads mouse.
    void show_number(int x, int y, const std::string& text, std::string& shown) const;

    int16_t state_ = 0;
    int16_t jet_x_ = 0, jet_y_ = 0;
    std::array<int, 34> outline_{};
    std::string shown_flight_, shown_minutes_;
    int16_t flight_number_ = 0;
};

}  // namespace arbelune
