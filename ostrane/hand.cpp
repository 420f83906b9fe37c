/*
 * Draws the hand and moves it between the knobs and the switch, keeping the pixels it covers in
 * factory.saved. A move hides the hand, changes the controls and shows it again, so the old place
 * is restored before the new one is saved.
 */
#include "hand.h"

#include "factory_state.h"
#include "pictures.h"
#include "screen_tools.h"

namespace ostrane {

namespace {

constexpr int kSwitchHandX = 252, kSwitchHandY = 143;

void hand_place(int* x, int* y) {
    const Controls& c = factory.controls;
    if (c.hand_on_switch) {
        *x = kSwitchHandX;
        *y = kSwitchHandY;
        return;
    }
    const Knob& k = factory.knobs[c.hand_knob - 1];
    *x = k.x - 6;
    *y = k.y + 2;
}

}  // namespace

void show_hand() {
    int x, y;
    hand_place(&x, &y);
    SavedImages& saved = factory.saved;
    // hide_hand puts the pixels back at this stored corner instead of working it out again from
    // the controls.
    saved.hand_x = static_cast<int16_t>(x);
    saved.hand_y = static_cast<int16_t>(y);
    saved.under_hand = keep_image(x, y, x + picture_width(kPicHand) - 1, y + picture_height(kPicHand) - 1);
    put_picture(kPicHand, x, y);
}

void hide_hand() {
    SavedImages& saved = factory.saved;
    put_kept(saved.under_hand, saved.hand_x, saved.hand_y);
    saved.under_hand.clear();
}

// Keeps nothing: the picture goes over the hand already shown, and under_hand still holds the
// screen from before show_hand.
void draw_hand_picture(int picture) {
    int x, y;
    hand_place(&x, &y);
    put_picture(picture, x, y);
}

void move_hand_up() {
    Controls& c = factory.controls;
    if (!c.hand_on_switch && c.hand_knob == 1) return;
    hide_hand();
    // move_hand_down leaves hand_knob at 4 when it sets the flag, so clearing the flag is enough
    // to return there.
    if (c.hand_on_switch)
        c.hand_on_switch = false;
    else
        --c.hand_knob;
    show_hand();
}

void move_hand_down() {
    Controls& c = factory.controls;
    if (c.hand_on_switch) return;
    hide_hand();
    if (c.hand_knob == kKnobCount)
        c.hand_on_switch = true;
    else
        ++c.hand_knob;
    show_hand();
}

}  // namespace ostrane
