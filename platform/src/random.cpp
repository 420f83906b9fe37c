// The run time's random numbers. rand15 is the linear congruential generator the C standard
// gives as its example; the uniform generator is a 64-bit SplitMix, good in every bit.
#include "pcsim/random.h"
#include "machine_state.h"
#include "pcsim/clock.h"

namespace pcsim {

using namespace detail;

namespace {

uint64_t splitmix_next(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

int rand15() {
    uint32_t& seed = machine().random.rand15_seed;
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed / 65536u) % 32768u);
}

void srand15(unsigned seed) {
    machine().random.rand15_seed = seed;
    machine().random.uniform_state = seed * 0x2545F4914F6CDD1DULL + 0x853c49e6748fea9bULL;
}

double random_real() { return static_cast<double>(splitmix_next(machine().random.uniform_state) >> 11) * 0x1.0p-53; }

int random_below(int range) {
    if (range <= 0) return 0;
    return static_cast<int>(random_real() * range);
}

void randomize() {
    const Machine& m = machine();
    if (m.settings.seed) {
        srand15(*m.settings.seed);
        return;
    }
    const TimeOfDay t = time_of_day();
    srand15(static_cast<unsigned>(((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths));
}

}  // namespace pcsim
