#include "regression/working_tick.h"

#include "pcsim/graphics.h"

#include "core/screen.h"

namespace vantor {
namespace {

bool g_shifted = false;

}  // namespace

void working_tick() {
    clear_message();
    pcsim::outtextxy(kMessageX, kMessageY, g_shifted ? "          Working..." : "Working...");
    g_shifted = !g_shifted;
}

void reset_working_tick() { g_shifted = false; }

}  // namespace vantor
