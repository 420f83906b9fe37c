/*
 * Draws the knobs and turns them one position at a time. The position picks the needle's tip from
 * two tables and also sets the value, so turn_knob changes position, value and screen together.
 * Old text is cleared with a bar in the current fill, so the white fill must be set beforehand.
 */
#include "knobs.h"

#include "pcsim/clock.h"
#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "factory_state.h"
#include "hand.h"
#include "knob_faces.h"
#include "pictures.h"
#include "screen_tools.h"

namespace ostrane {

namespace {

// Where the needle's tip lies, relative to its centre, at each position 0..20.
const int8_t kNeedleDx[kLastPosition + 1] = {-25, -24, -22, -20, -17, -14, -12, -8, -6, -3, 0,
                                             3,   6,   8,   12,  14,  17,  20,  22, 24, 25};
// Screen y grows downwards, so negative offsets put the tip above the centre: position 10 gives
// (0, -11), straight up.
const int8_t kNeedleDy[kLastPosition + 1] = {-4,  -5,  -6,  -7,  -8, -9, -10, -10, -10, -11, -11,
                                             -11, -10, -10, -10, -9, -8, -7,  -6,  -5,  -4};

Knob& knob_of(int knob) { return factory.knobs[knob - 1]; }

void draw_needle(const Knob& k, int colour) {
    pcsim::setcolor(colour);
    pcsim::line(k.x, k.y, k.x + kNeedleDx[k.position], k.y + kNeedleDy[k.position]);
    // The colour stays set in the graphics library, so without this the value written after a
    // white needle would be invisible.
    pcsim::setcolor(pcsim::BLACK);
}

void draw_value(int knob) {
    const Knob& k = knob_of(knob);
    clear_bar(k.x + 42, k.y + 1, k.x + 80, k.y + 9);
    char text[32];
    std::snprintf(text, sizeof text, "%5.1f%s", k.value, kKnobFaces[knob - 1].unit);
    pcsim::outtextxy(k.x + 42, k.y + 1, text);
}

}  // namespace

void draw_knob(int knob) {
    const Knob& k = knob_of(knob);
    put_picture(kPicDial, k.x - 40, k.y - 18);
    draw_needle(k, pcsim::BLACK);
    draw_value(knob);
}

void draw_knob_label(int knob) {
    const Knob& k = knob_of(knob);
    pcsim::outtextxy(k.x + 42, k.y - 9, kKnobFaces[knob - 1].label);
}

void draw_dial_labels() {
    pcsim::settextstyle(pcsim::SMALL_FONT, pcsim::HORIZ_DIR, 2);
    for (const KnobFace& face : kKnobFaces) {
        pcsim::outtextxy(face.low_x, face.low_y, face.low_text);
        pcsim::outtextxy(face.high_x, face.high_y, face.high_text);
    }
    pcsim::settextstyle(pcsim::DEFAULT_FONT, pcsim::HORIZ_DIR, 1);
}

void turn_knob(int knob, int direction) {
    Knob& k = knob_of(knob);
    const int position = k.position + direction;
    if (position < 0 || position > kLastPosition) return;
    // The old needle is painted over before the position changes, since draw_needle finds the tip
    // from the position.
    draw_needle(k, pcsim::WHITE);
    k.position = static_cast<int16_t>(position);
    // Worked out afresh from the start value, so rounding errors do not add up over many turns:
    // position 13 gives start value + 3 * step.
    k.value = kKnobFaces[knob - 1].start_value + k.step * (k.position - 10);
    draw_hand_picture(direction > 0 ? kPicHandUp : kPicHandDown);
    draw_needle(k, pcsim::BLACK);
    draw_value(knob);
    pcsim::delay(101);
    draw_hand_picture(kPicHand);
    pcsim::delay(50);
    // Drops keys that came in during the two waits, so a held arrow key does not queue up turns
    // that go on after its release.
    pcsim::flush_keys();
}

}  // namespace ostrane
