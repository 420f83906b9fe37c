// Waits, the millisecond counter and the time of day.
#include <algorithm>
#include <ctime>

#include "machine_state.h"
#include "pcsim/clock.h"

namespace pcsim {

using namespace detail;

void delay(unsigned milliseconds) {
    service_machine();
    uint64_t until = now_us() + uint64_t{milliseconds} * 1000;
    // Headless, a script's closing wait ends the run at its moment, also in the middle of a
    // delay.
    if (machine().backend->headless()) until = std::min(until, script_end_us());
    machine().backend->wait_until(until, false, input_sink());
    service_machine();
}

uint64_t millis() { return now_us() / 1000; }

TimeOfDay time_of_day() {
    if (machine().backend->headless()) {
        // A headless run starts at ten o'clock and its clock is the virtual one, so every
        // run sees the same times.
        const uint64_t hundredths = 10ull * 3600 * 100 + now_us() / 10000;
        const uint64_t day = hundredths % (24ull * 3600 * 100);
        return TimeOfDay{int(day / 360000), int(day / 6000 % 60), int(day / 100 % 60), int(day % 100)};
    }
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, int(now_us() / 10000 % 100)};
}

}  // namespace pcsim
