// Where the simulated data goes: the file the user named and its type.
#pragma once

#include <cstdint>
#include <string>

namespace arbelune {

// The output types, numbered as the file dialog returns them (-1 for none chosen).
constexpr int16_t kOutputNone = 0, kOutputAscii = 1, kOutputMystat = 2, kOutputDesign = 3;

struct OutputSelection {
    std::string file_name;  // base name of up to 8 characters and the extension of the type
    int16_t type = kOutputNone;
};

extern OutputSelection output_selection;

}  // namespace arbelune
