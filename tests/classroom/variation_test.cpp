// The variation rule: the same seed and name always give the same process, on any machine;
// every process keeps within the rule's band and is a valid simulation file marked for run
// mode; and templates the rule cannot vary are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "class_fixtures.h"
#include "seeded_random.h"
#include "two_level_design.h"
#include "variation.h"

namespace {

using classroom::Term;
using classroom_test::coating_template;
using formats::SimulationFile;

SimulationFile varied(const SimulationFile& t, uint64_t seed, const std::string& name) {
    classroom::SeededRandom random = classroom::student_random(seed, name);
    return classroom::vary_template(t, random);
}

// The generator and hash give fixed numbers: FNV-1a's published values, SplitMix64's first
// output from 0, and one student's process of a class set.
TEST(ClassroomVariation, TheNumbersAreTheSameOnEveryMachine) {
    EXPECT_EQ(classroom::fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(classroom::fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    classroom::SeededRandom r(0);
    EXPECT_EQ(r.next(), 0xe220a8397b1dcdafull);
    const SimulationFile ann = varied(coating_template(), 2024, "Ann Smith");
    std::string active;
    for (const Term& term : classroom::effect_terms(4))
        if (classroom::coefficient(ann, term) != 0) active += classroom::term_name(term) + " ";
    EXPECT_EQ(active, "A C D ");
    EXPECT_NEAR(ann.coef[0][1], -6.509630581946112, 1e-12);
}

TEST(ClassroomVariation, ReproducibleFromTheSeedAndTheNameAlone) {
    const SimulationFile t = coating_template();
    const std::string once = formats::encode_simulation_file(varied(t, 7, "Ben Okafor"));
    EXPECT_EQ(once, formats::encode_simulation_file(varied(t, 7, "Ben Okafor")));
    // Another seed or another name gives another process (for these at least).
    EXPECT_NE(once, formats::encode_simulation_file(varied(t, 8, "Ben Okafor")));
    EXPECT_NE(once, formats::encode_simulation_file(varied(t, 7, "Ben Okafor ")));
}

// Over many students of two templates (four factors, and five with every effect in it,
// where E shares its L8 column with BC): the rule's every clause holds.
TEST(ClassroomVariation, EveryProcessKeepsWithinTheRule) {
    SimulationFile five = coating_template();
    five.factor_count = 5;
    five.low[5] = 0;
    five.high[5] = 1;
    for (const Term& term : classroom::effect_terms(5))
        classroom::coefficient(five, term) = term.first + 2.0 * term.second + 1;
    five.coef[0][2] = -4;
    std::set<std::string> distinct_sets;
    for (const SimulationFile& t : {coating_template(), five}) {
        const classroom::TwoLevelDesign l8 = classroom::exported_l8(t.factor_count);
        for (uint64_t seed = 0; seed < 10; ++seed)
            for (int student = 0; student < 30; ++student) {
                const std::string name = "Student " + std::to_string(student);
                const SimulationFile s = varied(t, seed, name);
                const std::string what = name + " seed " + std::to_string(seed);
                int active = 0, mains = 0;
                std::set<int> columns;
                std::string set;
                for (const Term& term : classroom::effect_terms(t.factor_count)) {
                    const double b = classroom::coefficient(s, term), b0 = classroom::coefficient(t, term);
                    if (b == 0) continue;
                    ASSERT_NE(b0, 0) << what << " " << classroom::term_name(term);
                    const double scale = std::fabs(b / b0);
                    EXPECT_GE(scale, 0.5) << what;
                    EXPECT_LT(scale, 1.5) << what;
                    ++active;
                    mains += term.is_main();
                    EXPECT_TRUE(columns.insert(classroom::place_term(l8, term).column).second)
                        << what << ": two active effects on one column";
                    set += classroom::term_name(term) + (b > 0 ? "+ " : "- ");
                }
                distinct_sets.insert(set);
                EXPECT_GE(active, 2) << what;
                EXPECT_LE(active, 4) << what;
                EXPECT_GE(mains, 1) << what;
                // Everything else is the template's; the mark takes an empty scenario line.
                EXPECT_EQ(s.intercept, t.intercept);
                for (int i = 1; i <= 5; ++i) EXPECT_EQ(s.coef[i][i], t.coef[i][i]);
                EXPECT_EQ(s.sigma, t.sigma);
                EXPECT_EQ(s.low, t.low);
                EXPECT_EQ(s.high, t.high);
                EXPECT_EQ(s.factor_name, t.factor_name);
                EXPECT_EQ(s.scenario[1], t.scenario[1]);
                EXPECT_EQ(s.optimum, t.optimum);
                EXPECT_EQ(s.spec_sds, t.spec_sds);
                // A valid file, marked for run mode.
                SimulationFile back;
                ASSERT_EQ(formats::decode_simulation_file(formats::encode_simulation_file(s), &back),
                          formats::SimulationDecodeResult::Ok)
                    << what;
                EXPECT_TRUE(formats::marked_for_run_mode(back));
                EXPECT_EQ(back.factor_count, t.factor_count);
            }
    }
    // Different students get different processes: many active sets and signs occur.
    EXPECT_GT(distinct_sets.size(), 100u);
}

TEST(ClassroomVariation, TemplatesTheRuleCannotVaryAreRefused) {
    SimulationFile two = coating_template();
    two.factor_count = 2;
    EXPECT_NE(classroom::template_problem(two).find("cannot be exported as an L8"), std::string::npos);
    SimulationFile flat = coating_template();
    for (const Term& term : classroom::effect_terms(4)) classroom::coefficient(flat, term) = 0;
    EXPECT_NE(classroom::template_problem(flat).find("no main effect or two-factor interaction"), std::string::npos);
    SimulationFile full = coating_template();
    for (int i = 1; i <= formats::kScenarioLines; ++i) full.scenario[i] = "line";
    EXPECT_NE(classroom::template_problem(full).find("leave one empty"), std::string::npos);
    EXPECT_EQ(classroom::template_problem(coating_template()), "");
    // A template with a single effect gives every student that one, in size and sign varied.
    SimulationFile one = flat;
    one.coef[0][3] = 2;
    const SimulationFile s = varied(one, 1, "Ann");
    EXPECT_NE(s.coef[0][3], 0);
    for (const Term& term : classroom::effect_terms(4))
        if (!(term.first == 3 && term.is_main())) {
            EXPECT_EQ(classroom::coefficient(s, term), 0);
        }
}

}  // namespace
