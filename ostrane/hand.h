// The hand that points at the knob being set or at the production switch.
#pragma once

namespace ostrane {

// Draws the hand at its place, keeping what it covers.
void show_hand();
// Puts back what the hand covered.
void hide_hand();
// Draws a hand picture (the hand, or a hand turning a knob) at the hand's place.
void draw_hand_picture(int picture);
// One knob up (or from the switch back to knob 4); nothing above knob 1.
void move_hand_up();
// One knob down, from knob 4 onto the switch; nothing below the switch.
void move_hand_down();

}  // namespace ostrane
