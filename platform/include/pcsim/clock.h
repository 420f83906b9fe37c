// The PC's clock: waits, a millisecond counter and the time of day. When headless, time is
// virtual: a wait advances it at once and never sleeps.
#pragma once

#include <cstdint>

namespace pcsim {

void delay(unsigned milliseconds);
// Milliseconds since the program started.
uint64_t millis();

struct TimeOfDay {
    int hour, minute, second, hundredths;
};
TimeOfDay time_of_day();

}  // namespace pcsim
