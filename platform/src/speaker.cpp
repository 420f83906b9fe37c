// The speaker. The trace records every tone with its length when it stops.
#include "pcsim/speaker.h"
#include "machine_state.h"

namespace pcsim::detail {
namespace {

void stop_tone() {
    SpeakerState& s = machine().speaker;
    if (s.hertz == 0) return;
    const uint64_t ms = (now_us() - s.since_us) / 1000;
    machine().trace.line("tone " + std::to_string(s.hertz) + " " + std::to_string(ms));
    s.hertz = 0;
}

}  // namespace

void speaker_end_of_run() {
    stop_tone();
    machine().backend->tone(0);
}

}  // namespace pcsim::detail

namespace pcsim {

using namespace detail;

void sound(unsigned hertz) {
    SpeakerState& s = machine().speaker;
    if (hertz == s.hertz) return;
    stop_tone();
    s.hertz = hertz;
    s.since_us = now_us();
    machine().backend->tone(hertz);
}

void nosound() {
    stop_tone();
    machine().backend->tone(0);
}

void bell() {
    machine().trace.line("bell");
    machine().backend->bell();
}

}  // namespace pcsim
