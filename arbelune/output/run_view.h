// What the animation and the chart share: the flight being shown, the settings it was flown
// at, and the file its record goes to.
#pragma once

#include <array>
#include <cstdint>

#include "pcsim/files.h"

namespace arbelune {

// The answer to writing the output file: what open_flight_output found.
enum class ConfirmResult : int16_t { GoAhead = 1, CannotCreate = 2, Declined = 3 };

class RunView {
public:
    virtual ~RunView() = default;

    // A run of `count` flights begins: the caption that says how to stop it. Reads mouse.
    virtual void start_run(int count) = 0;
    // One flight of the run, `minutes` late: shown, and its record written. Reads factor_table,
    // output_selection and mouse.
    virtual void show_flight(int16_t minutes) = 0;
    // The run has ended. Reads mouse.
    virtual void end_run() = 0;

    int16_t last_response = 0;
    std::array<float, 8> actual{};                            // natural settings of the factors
    std::array<float, 4> coded{};                             // coded settings
    ConfirmResult output_accepted = ConfirmResult::Declined;  // set when a run opens its file
    pcsim::File file;
};

}  // namespace arbelune
