// The variation rule: one student's hidden process made from the teacher's template.
//
// The template's effects are its main effects and two-factor interactions with a
// coefficient other than 0. For each student:
// - one of the template's main effects, drawn evenly, is active (when it has any);
// - then every other effect, in an order drawn at random, is active with even chance, until
//   four are active, but never when it would fall on the same column of the exported L8 as
//   an effect already active (so every active effect can be told apart);
// - when fewer than two are active, the next effects in that order that fit are made
//   active until two are (where the template has that many that fit);
// - an active effect's size is the template's times a factor drawn evenly from 0.5 to 1.5,
//   and its sign is the template's or the opposite with even chance; an inactive effect is 0;
// - everything else is the template's: b0, the squares, sigma and the dispersion effect,
//   the factors, their ranges, the response and its bounds, the scenario, the optimum, the
//   objective and the spec limits.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/simulation_file.h"
#include "model_terms.h"
#include "seeded_random.h"

namespace classroom {

constexpr int kMostActive = 4;
constexpr int kFewestActive = 2;
constexpr double kSmallestScale = 0.5;
constexpr double kLargestScale = 1.5;

// The template's effects: its main effects and interactions whose coefficient is not 0.
std::vector<Term> template_effects(const formats::SimulationFile& simulation);

// What a template lacks to be varied (empty when it can be): at least three factors for the
// L8, at least one effect, an empty scenario line for the run-mode mark.
std::string template_problem(const formats::SimulationFile& simulation);

// The student's simulation: the template varied by the rule, marked for run mode, with the
// class's bill in the mark's line when it has one. The template is one template_problem
// accepts, and the bill's line fits a scenario line (formats::run_mode_line).
formats::SimulationFile vary_template(const formats::SimulationFile& simulation, SeededRandom& random,
                                      const std::optional<formats::RunBill>& bill = std::nullopt);

}  // namespace classroom
