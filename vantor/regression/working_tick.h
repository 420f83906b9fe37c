// The activity indicator of the long steps of a regression: "Working..." on the message
// line, jumping between two places at every call.
#pragma once

namespace vantor {

void working_tick();
// The next call shows the word at the left place.
void reset_working_tick();

}  // namespace vantor
