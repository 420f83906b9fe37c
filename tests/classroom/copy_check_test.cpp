// The copy test on simulated hand-ins of a class: how often an honest file is flagged, how
// often a copied one is, and that the index of the processes misses no model that fits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "class_fixtures.h"
#include "copy_check.h"
#include "counted_file.h"
#include "formats/simulation_noise.h"
#include "model_terms.h"
#include "seeded_random.h"
#include "two_level_design.h"
#include "variation.h"

namespace {

using classroom::MeasuredRuns;

// The coating template with a dispersion effect: sigma grows to 3 at B's high level.
formats::SimulationFile dispersed_template() {
    formats::SimulationFile t = classroom_test::coating_template();
    t.dispersion_factor = 'B';
    t.dispersion_multiplier = 3;
    t.dispersion_level = formats::kLevelHigh;
    return t;
}

struct Class {
    std::vector<formats::SimulationFile> models;
    std::vector<std::string> stems;
    std::vector<const formats::SimulationFile*> pointers() const {
        std::vector<const formats::SimulationFile*> p;
        for (const auto& m : models) p.push_back(&m);
        return p;
    }
};

Class class_of(int size) {
    Class c;
    const formats::SimulationFile t = dispersed_template();
    for (int i = 0; i < size; ++i) {
        const std::string name = "Student " + std::to_string(i);
        classroom::SeededRandom random = classroom::student_random(7, name);
        c.models.push_back(classroom::vary_template(t, random));
        c.stems.push_back("S" + std::to_string(i));
    }
    return c;
}

// The exported L8 with `replicates` responses a run, drawn as dravimor draws them: the model's
// mean plus a normal error of sigma times the dispersion scale (the same formats function
// dravimor's generator calls), kept within the response bounds.
MeasuredRuns drawn_trials(const formats::SimulationFile& model, int replicates, classroom::SeededRandom& random) {
    const classroom::TwoLevelDesign l8 = classroom::exported_l8(model.factor_count);
    MeasuredRuns runs;
    for (int r = 0; r < 8; ++r) {
        std::array<double, formats::kSimulationFactors + 1> x{};
        for (int f = 1; f <= model.factor_count; ++f) x[f] = l8.level[r][l8.factor_column[f]];
        std::vector<double> y;
        for (int j = 0; j < replicates; ++j) {
            const double u1 = random.uniform(), u2 = random.uniform();
            const double z = std::sqrt(-2 * std::log(1 - u1)) * std::cos(2 * M_PI * u2);
            double v =
                classroom::model_mean(model, x.data()) + formats::dispersion_scale(model, x.data()) * model.sigma * z;
            v = std::min(std::max(v, model.response_low), model.response_high);
            y.push_back(v);
        }
        runs.coded.push_back(x);
        runs.responses.push_back(y);
    }
    return runs;
}

// An honest file is flagged only when its own model's p falls below 0.001, which happens to
// one honest file in a thousand: the simulated share agrees with that (within the binomial
// spread of 20000 files, 20 +- 4.5), and the flags are fewer still.
TEST(ClassroomCopyCheck, HonestFilesAreFlaggedAtMostOnceInAThousand) {
    const Class c = class_of(30);
    classroom::ModelIndex index(c.pointers(), c.stems);
    classroom::SeededRandom random(11);
    constexpr int kFiles = 20000;
    int own_low = 0, flagged = 0;
    for (int i = 0; i < kFiles; ++i) {
        const size_t owner = static_cast<size_t>(i % 30);
        const classroom::CopyCheck check = index.check(owner, drawn_trials(c.models[owner], 1 + i % 3, random));
        ASSERT_TRUE(check.made);
        own_low += check.own_p < classroom::kOwnerFlagP;
        flagged += check.flagged;
    }
    EXPECT_GE(own_low, 5);
    EXPECT_LE(own_low, 40);
    EXPECT_LE(flagged, own_low);
}

// A file of A's trials handed in as B's: B's process is refused (p below 0.001) for 99 of 100
// copies or more, with the class's effects at 2 to 9 sigma; A's process fits it (p above 0.05)
// as any honest file fits its own, 95 times in 100, so about 95 copies in 100 are flagged as
// A's.
TEST(ClassroomCopyCheck, CopiedFilesAreFlaggedAsTheProcessTheyCameFrom) {
    const Class c = class_of(30);
    classroom::ModelIndex index(c.pointers(), c.stems);
    classroom::SeededRandom random(12);
    constexpr int kCopies = 2000;
    int flagged_as_source = 0, owner_refused = 0;
    for (int i = 0; i < kCopies; ++i) {
        const size_t source = static_cast<size_t>(random.below(30));
        const size_t owner = (source + 1 + static_cast<size_t>(random.below(29))) % 30;
        const classroom::CopyCheck check = index.check(owner, drawn_trials(c.models[source], 1 + i % 3, random));
        flagged_as_source += check.flagged && check.other == c.stems[source];
        owner_refused += check.own_p < classroom::kOwnerFlagP;
    }
    EXPECT_GE(owner_refused, kCopies * 99 / 100) << owner_refused;
    EXPECT_GE(flagged_as_source, kCopies * 93 / 100) << flagged_as_source;
}

// The index tests only the models near the file, yet whenever any other model fits (p above
// 0.05, tried against every one), it finds one that fits as well.
TEST(ClassroomCopyCheck, TheIndexMissesNoModelThatFits) {
    const Class c = class_of(60);
    classroom::ModelIndex index(c.pointers(), c.stems);
    classroom::SeededRandom random(13);
    for (int i = 0; i < 300; ++i) {
        const size_t source = static_cast<size_t>(random.below(60));
        const size_t owner = static_cast<size_t>(random.below(60));
        const MeasuredRuns runs = drawn_trials(c.models[source], 2, random);
        double best = 0;
        for (size_t m = 0; m < c.models.size(); ++m)
            if (m != owner) best = std::max(best, classroom::fit_p(c.models[m], runs));
        const classroom::CopyCheck check = index.check(owner, runs);
        if (best > classroom::kOtherFitP) {
            EXPECT_GT(check.other_p, classroom::kOtherFitP) << i;
        }
    }
}

// A response at a bound counts the smallest residual the clamp allows; a process without
// noise is not tested.
TEST(ClassroomCopyCheck, ClampedResponsesAndNoiselessProcesses) {
    formats::SimulationFile model = classroom_test::coating_template();
    model.response_high = 40;  // below the model's mean of 50 at the centre
    MeasuredRuns runs;
    runs.coded.push_back({});
    runs.responses.push_back({40, 40});
    EXPECT_EQ(classroom::chi_square(model, runs), 0);
    runs.responses[0] = {38};
    EXPECT_DOUBLE_EQ(classroom::chi_square(model, runs), 144);  // (38 - 50)^2 / 1
    model.sigma = 0;
    std::vector<const formats::SimulationFile*> one = {&model};
    EXPECT_FALSE(classroom::ModelIndex(one, {"A"}).check(0, runs).made);
}

// Which file counts: the newest plain file, unless a choice names one (by its name or its
// path under the submissions folder, without regard to case).
TEST(ClassroomCountedFile, TheNewestUnlessAChoiceNamesOne) {
    const std::vector<classroom::HandIn> files = {{"a.des", "ASMITH/a.des", true, 300},
                                                  {"b.des", "ASMITH/b.des", true, 100},
                                                  {"c.des", "asmith-c.des", false, 900},
                                                  {"d.des", "asmith-d.des", true, 300}};
    const struct {
        std::string choice;
        size_t counted;
        std::string why, note;
    } cases[] = {
        {"", 3, "the newest of your 4 files", ""},  // a tie in time: the last by path
        {"B.DES", 1, "named in choice.txt", ""},
        {"asmith/A.des", 0, "named in choice.txt", ""},
        {"e.des", 3, "the newest of your 4 files",
         "choice.txt names e.des, which is none of your files, so the newest counts"},
    };
    for (const auto& c : cases) {
        const classroom::Counted counted = classroom::counted_file(files, c.choice, "choice.txt");
        EXPECT_EQ(counted.index, c.counted) << c.choice;
        EXPECT_EQ(counted.why, c.why) << c.choice;
        EXPECT_EQ(counted.note, c.note) << c.choice;
    }
    EXPECT_EQ(classroom::counted_file({files[2]}, "", "").why, "your only file");

    std::vector<std::string> problems;
    const std::map<std::string, std::string> choices = classroom::read_class_choices(
        "# teacher's\r\nasmith  ASMITH/b.des\r\n\r\nBOKAFOR\r\nCHER x.des\r\nCHER y.des\n", problems);
    EXPECT_EQ(choices, (std::map<std::string, std::string>{{"ASMITH", "ASMITH/b.des"}, {"CHER", "y.des"}}));
    EXPECT_EQ(problems, std::vector<std::string>{"line 4 is not \"DOSNAME FILE\""});
    EXPECT_EQ(classroom::read_own_choice("\n  try2.des  \nother.des\n"), "try2.des");
}

}  // namespace
