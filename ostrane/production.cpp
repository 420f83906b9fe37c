#include "production.h"

#include "pcsim/clock.h"
#include "pcsim/keyboard.h"

#include "conveyor.h"
#include "factory_state.h"
#include "hand.h"
#include "pictures.h"
#include "smoke.h"

namespace ostrane {

namespace {

constexpr int kTickWait = 101;

void idle_tick() {
    pcsim::delay(kTickWait);
    conveyor_tick();
}

// Reads every waiting key; true when one of them was Enter.
bool enter_pressed() {
    bool enter = false;
    while (pcsim::kbhit())
        if (pcsim::getch() == pcsim::KEY_ENTER) enter = true;
    return enter;
}

void run_continuous() {
    put_picture(kPicSwitchRunning, 210, 139);
    draw_hand_picture(kPicHand);
    bool stop = false;
    while (!stop) {
        if (factory.conveyor.piece_ready)
            measure_piece();
        else
            idle_tick();
        smoke();
        stop = enter_pressed();
    }
    put_picture(kPicSwitchContinuous, 210, 139);
    draw_hand_picture(kPicHand);
}

void run_one_piece() {
    bool measured = false;
    for (;;) {
        if (measured && factory.conveyor.piece_ready) break;
        if (factory.conveyor.piece_ready) {
            measure_piece();
            measured = true;
        } else {
            idle_tick();
        }
        smoke();
    }
    pcsim::flush_keys();
}

}  // namespace

// The subgroup carries on from the last run as it was: sum, count and extremes.
void run_production() {
    if (factory.controls.one_piece)
        run_one_piece();
    else
        run_continuous();
}

}  // namespace ostrane
