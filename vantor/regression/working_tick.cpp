/*
 * Alternates the word between the message position and ten blanks further right, using a flag that
 * flips after each drawing.
 */
#include "regression/working_tick.h"

#include "pcsim/graphics.h"

#include "ui/screen.h"

namespace vantor {
namespace {

bool tick_shifted = false;

}  // namespace

void working_tick() {
    clear_message();
    pcsim::outtextxy(kMessageX, kMessageY, tick_shifted ? "          Working..." : "Working...");
    tick_shifted = !tick_shifted;
}

void reset_working_tick() { tick_shifted = false; }

}  // namespace vantor
