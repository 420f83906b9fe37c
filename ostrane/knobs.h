// The four knobs: dial, needle, value read-out and turning.
#pragma once

namespace ostrane {

// Dial, needle and value of knob 1..4. Reads factory and pictures.
void draw_knob(int knob);
// The knob's label, above its value. Reads factory.
void draw_knob_label(int knob);
// The labels at the ends of every dial, in the small font.
void draw_dial_labels();
// Turns knob 1..4 one position up (+1) or down (-1) with the hand's animation; nothing at
// either end of the dial. Reads pictures; reads and writes factory.
void turn_knob(int knob, int direction);

}  // namespace ostrane
