/*
 * Reads keys and turns them into hand moves, knob turns, mode changes or production runs. The
 * hand's place in factory.controls decides what a sideways key or Enter does.
 */
#include "controls.h"

#include "pcsim/keyboard.h"

#include "factory_state.h"
#include "hand.h"
#include "knobs.h"
#include "pictures.h"
#include "production.h"

namespace ostrane {

namespace {

void toggle_mode() {
    Controls& c = factory.controls;
    c.one_piece = !c.one_piece;
    put_picture(c.one_piece ? kPicSwitchOne : kPicSwitchContinuous, 210, 139);
}

// On the switch, left and right both flip the mode; the direction matters only for a knob.
void sideways(int direction) {
    const Controls& c = factory.controls;
    if (c.hand_on_switch)
        toggle_mode();
    else
        turn_knob(c.hand_knob, direction);
}

}  // namespace

int read_key() {
    const int key = pcsim::getch();
    // A first 0 announces an extended key, whose code must be fetched by a second read.
    return key == 0 ? pcsim::getch() : key;
}

bool handle_key(int key) {
    switch (key) {
        case pcsim::SC_UP: move_hand_up(); break;
        case pcsim::SC_DOWN: move_hand_down(); break;
        case pcsim::SC_RIGHT: sideways(+1); break;
        case pcsim::SC_LEFT: sideways(-1); break;
        case pcsim::KEY_ENTER:
            if (factory.controls.hand_on_switch) run_production();
            break;
        case pcsim::SC_END:
        case pcsim::KEY_ESC: return false;
        default: break;
    }
    return true;
}

}  // namespace ostrane
