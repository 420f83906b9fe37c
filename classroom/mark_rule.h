// The mark out of 100 of a graded analysis: each part earned by a choice the student made.
#pragma once

#include "grading.h"

namespace classroom {

constexpr double kFilePoints = 10;
constexpr double kEffectPoints = 30;
constexpr double kSignPoints = 10;
constexpr double kPredictionPoints = 15;
constexpr double kCapabilityPoints = 20;
constexpr double kCostPoints = 15;

struct Mark {
    double file = 0, effects = 0, signs = 0, prediction = 0, capability = 0, cost = 0;
    // A part the exercise cannot give is left out, and the rest scaled to 100: the cost
    // without a bill, the capability when no setting has a Cpk above 0 (or none has spread).
    bool capability_counts = false;
    bool cost_counts = false;
    double counted = 0;  // the points of the parts that count, 100 when all do
    int total = 0;
};
Mark mark_of(const Analysis& analysis);

// The effects part's score: 2 found / (2 found + missed + taken in), the F1 score of the
// columns taken in against the active ones (1 when there is none of either).
double effects_score(const Analysis& analysis);
// Effects taken in: found and inactive, not those an interaction brought in.
int effects_taken_in(const Analysis& analysis);

// The rule, for --help and the README.
extern const char* const kMarkRule;

}  // namespace classroom
