// Where the simulated data goes: the file the user named and its type.
#pragma once

#include <cstdint>
#include <string>

namespace arbelune {

enum OutputType : int16_t { OUTPUT_NONE = 0, OUTPUT_ASCII = 1, OUTPUT_MYSTAT = 2, OUTPUT_DESIGN = 3 };

struct OutputSelection {
    std::string file_name;  // base name of up to 8 characters and the extension of the type
    int16_t type = OUTPUT_NONE;
};

extern OutputSelection output_selection;

}  // namespace arbelune
