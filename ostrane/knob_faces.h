// What stays fixed of the four knobs: where each stands, its label and unit, the value and
// step it starts from, and the labels at the ends of its dial.
#pragma once

#include <cstdint>

namespace ostrane {

struct KnobFace {
    const char* label;
    int16_t x, y;
    double start_value;
    double step;
    const char* unit;
    const char* low_text;  // dial labels, small font
    int16_t low_x, low_y;
    const char* high_text;
    int16_t high_x, high_y;
};

extern const KnobFace kKnobFaces[4];

}  // namespace ostrane
