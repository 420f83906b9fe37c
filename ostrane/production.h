// A run of production, started with Enter at the switch.
#pragma once

namespace ostrane {

// Continuous mode runs until Enter; one-piece mode measures one piece. Reads pictures; reads
// and writes factory.
void run_production();

}  // namespace ostrane
