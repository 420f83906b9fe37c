// The capability demonstration: limits once, then mean and deviation pairs, each drawn as a
// normal curve against the limits with the capability figures.
#pragma once

namespace tolmeric {

// The program's entry: returns 0 at the normal end, 1 when graphics cannot start. Reads and
// writes plot.
int run(int argc, char** argv);

}  // namespace tolmeric
