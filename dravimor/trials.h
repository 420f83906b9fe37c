// "2 --> Make Offline Experimental Trials.": runs typed by the learner or laid out as an L8,
// simulated, listed, and for the L8 written as a design file.
#pragma once

namespace dravimor {

// New trials, typed or laid out as an L8 (then also written as a design file), simulated and
// listed. Reads simulation; writes trials.
void make_trials();

}  // namespace dravimor
