// The hand that points at the knob being set or at the production switch.
#pragma once

namespace ostrane {

// Draws the hand at its place, keeping what it covers. Reads pictures; reads and writes
// factory.
void show_hand();
// Puts back what the hand covered. Reads and writes factory.
void hide_hand();
// Draws a hand picture (the hand, or a hand turning a knob) at the hand's place. Reads
// factory and pictures.
void draw_hand_picture(int picture);
// One knob up (or from the switch back to knob 4); nothing above knob 1. Reads pictures;
// reads and writes factory.
void move_hand_up();
// One knob down, from knob 4 onto the switch; nothing below the switch. Reads pictures;
// reads and writes factory.
void move_hand_down();

}  // namespace ostrane
