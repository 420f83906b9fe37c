// The four knobs: dial, needle, value read-out and turning.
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

// Dial, needle and value of knob 1..4.
void draw_knob(int knob);
// The knob's label, above its value.
void draw_knob_label(int knob);
// The labels at the ends of every dial, in the small font.
void draw_dial_labels();
// Turns knob 1..4 one position up (+1) or down (-1) with the hand's animation; nothing at
// either end of the dial.
void turn_knob(int knob, int direction);

}  // namespace ostrane
