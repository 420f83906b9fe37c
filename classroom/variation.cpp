/*
 * Makes a student's simulation from a template by choosing which effects are active and drawing
 * their sizes and signs. The template's nonzero effects are listed, some are activated on separate
 * L8 columns, and the rest are set to 0 in a copy that is then marked for run mode. Every choice
 * comes from the one generator passed in, so the order of the draws is part of the result: adding,
 * dropping or moving a draw changes what the same seed gives.
 */
#include "variation.h"

#include <algorithm>

#include "two_level_design.h"

namespace classroom {

std::vector<Term> template_effects(const formats::SimulationFile& simulation) {
    std::vector<Term> effects;
    for (const Term& term : effect_terms(simulation.factor_count))
        if (coefficient(simulation, term) != 0) effects.push_back(term);
    return effects;
}

std::string template_problem(const formats::SimulationFile& simulation) {
    if (simulation.factor_count < 3)
        return "it has " + std::to_string(simulation.factor_count) +
               " factors; its trials cannot be exported as an L8, which needs 3 to 5";
    if (template_effects(simulation).empty())
        return "its model has no main effect or two-factor interaction to vary (every one is 0)";
    // The mark is tried on a copy, since marking writes into the simulation it is given.
    formats::SimulationFile marked = simulation;
    if (!formats::mark_for_run_mode(marked))
        return "all ten scenario lines hold text; leave one empty for the run-mode mark";
    return "";
}

namespace {

// Fisher-Yates with the student's numbers.
void shuffle(std::vector<Term>& terms, SeededRandom& random) {
    // Position i is swapped with one from 0 to i, itself included; lists of zero or one term draw
    // nothing.
    for (int i = static_cast<int>(terms.size()) - 1; i > 0; --i) std::swap(terms[i], terms[random.below(i + 1)]);
}

}  // namespace

formats::SimulationFile vary_template(const formats::SimulationFile& simulation, SeededRandom& random,
                                      const std::optional<formats::RunBill>& bill) {
    const TwoLevelDesign l8 = exported_l8(simulation.factor_count);
    std::vector<Term> effects = template_effects(simulation);
    std::vector<Term> active;
    std::vector<int> taken_columns;
    const auto fits = [&](const Term& term) {
        const int column = place_term(l8, term).column;
        return std::find(taken_columns.begin(), taken_columns.end(), column) == taken_columns.end();
    };
    const auto activate = [&](const Term& term) {
        active.push_back(term);
        taken_columns.push_back(place_term(l8, term).column);
    };

    std::vector<Term> mains;
    for (const Term& term : effects)
        if (term.is_main()) mains.push_back(term);
    if (!mains.empty()) activate(mains[random.below(static_cast<int>(mains.size()))]);
    std::vector<Term> others;
    // Leaves out the main effect already activated, matching both factor numbers; without mains
    // the whole list stays.
    for (const Term& term : effects)
        if (active.empty() || term.first != active[0].first || term.second != active[0].second) others.push_back(term);
    shuffle(others, random);
    std::vector<Term> passed;
    for (const Term& term : others) {
        // The coin is tossed before the other conditions are looked at, so each effect uses one
        // number even when four are already active or its column is taken.
        const bool draw = random.coin();
        if (static_cast<int>(active.size()) < kMostActive && draw && fits(term))
            activate(term);
        else
            passed.push_back(term);
    }
    // The fallback ignores the coin but still respects taken columns, so fewer than two effects
    // may remain.
    for (const Term& term : passed)
        if (static_cast<int>(active.size()) < kFewestActive && fits(term)) activate(term);

    formats::SimulationFile student = simulation;
    for (const Term& term : effects) coefficient(student, term) = 0;
    for (const Term& term : active) {
        // The size is read from the template because the student's copy was just zeroed: 4 at
        // scale 1.25 gives 5, or -5 when the coin says so.
        const double size = coefficient(simulation, term) * random.between(kSmallestScale, kLargestScale);
        coefficient(student, term) = random.coin() ? -size : size;
    }
    if (bill)
        formats::mark_for_run_mode(student, *bill);
    else
        formats::mark_for_run_mode(student);
    return student;
}

}  // namespace classroom
