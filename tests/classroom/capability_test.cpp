// The capability the grade judges a student's settings by: the exact Cpk at a setting against
// a million of dravimor's own production runs there and against a computation in Python
// (numpy and scipy), and the best Cpk within the ranges against a fine grid and against
// scipy's search, for the three objectives, with the best point at a corner and inside.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "capability.h"
#include "class_fixtures.h"
#include "definition.h"
#include "pcsim/random.h"
#include "production_stats.h"
#include "program_run.h"
#include "response_generator.h"
#include "trial_table.h"

namespace {

using classroom::CodedSettings;
using formats::SimulationFile;

// A process of `k` factors with no effects yet: b0 50, sigma 1, a target of 50 within 3
// sigma.
SimulationFile process(int k) {
    SimulationFile s = classroom_test::coating_template();
    s.factor_count = static_cast<int16_t>(k);
    for (auto& row : s.coef)
        for (double& c : row) c = 0;
    s.optimum = 50;
    s.spec_sds = 3;
    return s;
}

struct Case {
    std::string what;
    SimulationFile simulation;
    CodedSettings corner_or_inside;  // where the best lies (checked against the grid)
};

// The three objectives; the best at a corner, inside, and on the dispersion factor's line.
std::vector<Case> cases() {
    std::vector<Case> list;
    // Maximum, no squares: the best at the corner A high, B low (mean 57, Cpk 10 / 3).
    SimulationFile s = process(3);
    s.objective = formats::kMaximum;
    s.coef[0][1] = 6, s.coef[0][2] = -5, s.coef[1][2] = 4;
    list.push_back({"maximum at a corner", s, {0, 1, -1, 0}});
    // Minimum, A's square opening up: A inside at -3/8; the mean falls with B, but the sd
    // grows with it above -1/3 (towards B's high level), faster: B at that kink, C low.
    s = process(3);
    s.objective = formats::kMinimum;
    s.coef[0][1] = 3, s.coef[1][1] = 4, s.coef[0][2] = -1, s.coef[0][3] = 2, s.coef[2][3] = 1;
    s.dispersion_factor = 'B', s.dispersion_multiplier = 3, s.dispersion_level = formats::kLevelHigh;
    list.push_back({"minimum inside", s, {0, -0.375, -1.0 / 3, -1}});
    // Target 55 beyond what the floor of the sd lets A reach: A traded between the mean
    // (up with A) and the sd (up with A above -1/3), C high.
    s = process(3);
    s.optimum = 55;
    s.coef[0][1] = 6, s.coef[0][3] = 4, s.coef[1][3] = -1;
    s.dispersion_factor = 'A', s.dispersion_multiplier = 3, s.dispersion_level = formats::kLevelHigh;
    list.push_back({"target with the sd traded", s, {}});
    // Target within reach without dispersion: Cpk spec_sds / 3 = 1 wherever the mean is 50.
    s = process(4);
    s.optimum = 52;
    s.coef[0][1] = 6, s.coef[0][2] = -5, s.coef[1][2] = 4, s.coef[3][3] = 2, s.coef[0][4] = 1;
    list.push_back({"target within reach", s, {}});
    // Maximum with a saddle and a qualitative factor: A at a level, B inside.
    s = process(2);
    s.objective = formats::kMaximum;
    s.factor_type[1] = formats::kQualitative;
    s.coef[0][1] = 1, s.coef[0][2] = 2, s.coef[2][2] = -3, s.coef[1][2] = 1;
    list.push_back({"maximum with a qualitative factor", s, {0, 1, 0.5, 0, 0}});
    // Maximum where the sd falls towards D's high level: the best D inside, where the mean's
    // fall (D's square) meets the sd's.
    s = process(4);
    s.objective = formats::kMaximum;
    s.optimum = 45;
    s.coef[0][4] = 2, s.coef[4][4] = -4, s.coef[0][1] = 1, s.coef[1][4] = 0.5;
    s.dispersion_factor = 'D', s.dispersion_multiplier = 4, s.dispersion_level = formats::kLevelLow;
    list.push_back({"maximum along the dispersion factor", s, {}});
    return list;
}

// The largest Cpk on a grid of `steps` intervals a factor (a qualitative one at its levels).
classroom::ProcessAt grid_best(const SimulationFile& s, int steps, CodedSettings& where) {
    const int k = s.factor_count;
    std::vector<int> index(k + 1, 0);
    classroom::ProcessAt best;
    bool any = false;
    for (;;) {
        CodedSettings x{};
        for (int j = 1; j <= k; ++j) {
            const int n = s.factor_type[j] == formats::kQualitative ? 1 : steps;
            x[j] = -1 + 2.0 * index[j] / n;
        }
        const classroom::ProcessAt p = classroom::process_at(s, x);
        if (!any || *p.cpk > *best.cpk) best = p, where = x, any = true;
        int j = 1;
        while (j <= k && ++index[j] > (s.factor_type[j] == formats::kQualitative ? 1 : steps)) index[j++] = 0;
        if (j > k) return best;
    }
}

TEST(ClassroomCapability, TheBestCpkIsTheFineGridsAndNoGridPointBeatsIt) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const std::optional<classroom::BestSetting> best = classroom::best_setting(c.simulation);
        ASSERT_TRUE(best.has_value());
        CodedSettings where{};
        const int steps = c.simulation.factor_count <= 3 ? 200 : 60;
        const classroom::ProcessAt grid = grid_best(c.simulation, steps, where);
        // No point beats the best; the grid comes within its step of it.
        EXPECT_GE(*best->process.cpk, *grid.cpk - 1e-12);
        EXPECT_LE(*best->process.cpk - *grid.cpk, 0.02);
        EXPECT_NEAR(*classroom::process_at(c.simulation, best->x).cpk, *best->process.cpk, 1e-12);
        bool stated = false;
        for (double v : c.corner_or_inside) stated = stated || v != 0;
        for (int j = 1; stated && j <= c.simulation.factor_count; ++j)
            EXPECT_NEAR(best->x[j], c.corner_or_inside[j], 1e-9) << "factor " << j;
    }
    // The maximum at the corner: exactly (57 - 47) / 3, and said in words.
    const SimulationFile corner = cases()[0].simulation;
    const auto best = classroom::best_setting(corner);
    EXPECT_NEAR(*best->process.cpk, 10.0 / 3, 1e-12);
    EXPECT_EQ(classroom::setting_text(corner, *best), "Temp high, Speed low (Cure Time does not matter)");
    // Within reach, the target's best is spec_sds / 3 with the mean at the optimum.
    const auto reach = classroom::best_setting(cases()[3].simulation);
    EXPECT_NEAR(*reach->process.cpk, 1, 1e-12);
    EXPECT_NEAR(reach->process.mean, 52, 1e-9);
    // Without sigma there is no Cpk.
    SimulationFile still = corner;
    still.sigma = 0;
    EXPECT_FALSE(classroom::best_setting(still).has_value());
    EXPECT_FALSE(classroom::process_at(still, best->x).cpk.has_value());
}

// A setting off the best, for the cases below: each factor at a third of its coded range.
CodedSettings some_setting(const SimulationFile& s) {
    CodedSettings x{};
    for (int j = 1; j <= s.factor_count; ++j)
        x[j] = s.factor_type[j] == formats::kQualitative ? 1 : (j % 2 ? 1.0 / 3 : -2.0 / 3);
    return x;
}

TEST(ClassroomCapability, TheCpkIsWhatAMillionOfDravimorsProductionRunsShow) {
    constexpr int kRuns = 1000000;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const SimulationFile& s = c.simulation;
        const CodedSettings x = some_setting(s);
        const classroom::ProcessAt exact = classroom::process_at(s, x);
        dravimor::simulation = s;
        dravimor::compute_spec_limits();
        dravimor::reset_trials();
        for (int j = 1; j <= s.factor_count; ++j) dravimor::trials.coded[1][j] = x[j];
        pcsim::srand15(11);
        std::vector<double> y(kRuns);
        for (double& v : y) v = dravimor::generate_response(1);
        const dravimor::ProductionSummary runs = dravimor::summarize_production(
            y, s.objective, dravimor::definition_status.lsl, dravimor::definition_status.usl);
        // Within four standard errors: sd / sqrt(n) for the mean, sd / sqrt(2n) for the sd,
        // and sqrt(1 / 9n + Cpk^2 / 2n) for the Cpk.
        EXPECT_NEAR(runs.mean, exact.mean, 4 * exact.sd / std::sqrt(kRuns));
        EXPECT_NEAR(runs.sd, exact.sd, 4 * exact.sd / std::sqrt(2.0 * kRuns));
        ASSERT_TRUE(exact.cpk.has_value());
        if (runs.mean_out) {
            EXPECT_LT(*exact.cpk, 0);  // dravimor shows no Cpk then
        } else {
            ASSERT_TRUE(runs.has_cpk);
            EXPECT_NEAR(runs.cpk, *exact.cpk, 4 * std::sqrt(1.0 / (9 * kRuns) + runs.cpk * runs.cpk / (2 * kRuns)));
        }
    }
}

// The Debian python3 that the numpy and scipy packages go to, before any other on the path.
std::string python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

std::string model_json(const SimulationFile& s, const std::vector<CodedSettings>& points) {
    const int k = s.factor_count;
    std::ostringstream j;
    j.precision(17);
    const auto list = [&](auto value) {
        std::string text = "[";
        for (int i = 1; i <= k; ++i) {
            std::ostringstream v;
            v.precision(17);
            v << value(i);
            text += (i > 1 ? "," : "") + v.str();
        }
        return text + "]";
    };
    j << "{\"k\":" << k << ",\"b0\":" << s.intercept << ",\"linear\":" << list([&](int i) { return s.coef[0][i]; })
      << ",\"quadratic\":[";
    for (int i = 1; i <= k; ++i) j << (i > 1 ? "," : "") << list([&](int c) { return c >= i ? s.coef[i][c] : 0.0; });
    const int d = s.dispersion_factor - 'A';
    j << "],\"sigma\":" << s.sigma << ",\"dispersion_factor\":" << (d >= 0 && d < k ? d : -1)
      << ",\"dispersion_multiplier\":" << s.dispersion_multiplier
      << ",\"dispersion_high\":" << (s.dispersion_level == formats::kLevelHigh ? "true" : "false")
      << ",\"optimum\":" << s.optimum << ",\"spec_sds\":" << s.spec_sds << ",\"objective\":\""
      << (s.objective == formats::kMaximum   ? "max"
          : s.objective == formats::kMinimum ? "min"
                                             : "target")
      << "\",\"qualitative\":[";
    bool first = true;
    for (int i = 1; i <= k; ++i)
        if (s.factor_type[i] == formats::kQualitative) j << (first ? "" : ",") << i - 1, first = false;
    j << "],\"points\":[";
    for (size_t p = 0; p < points.size(); ++p) j << (p ? "," : "") << list([&](int i) { return points[p][i]; });
    j << "]}";
    return j.str();
}

TEST(ClassroomCapability, TheCpkAndTheBestAreWhatNumpyAndScipyFind) {
    kalvemont_test::ScratchFolder folder;
    const std::string script = std::string(KALVEMONT_SOURCE_DIR) + "/tests/classroom/best_cpk.py";
    ASSERT_EQ(std::system((python() + " -c 'import numpy, scipy' 2>/dev/null").c_str()), 0)
        << "numpy or scipy is missing (install python3-numpy python3-scipy)";
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const SimulationFile& s = c.simulation;
        const std::vector<CodedSettings> points = {some_setting(s), CodedSettings{}, {0, 1, 1, 1, 1, 1}};
        kalvemont_test::write_file("model.json", model_json(s, points));
        ASSERT_EQ(std::system((python() + " '" + script + "' <model.json >cpk.txt").c_str()), 0);
        std::istringstream printed(kalvemont_test::read_file("cpk.txt"));
        for (const CodedSettings& x : points) {
            double cpk = 0;
            ASSERT_TRUE(printed >> cpk);
            EXPECT_NEAR(*classroom::process_at(s, x).cpk, cpk, 1e-12 * std::max(1.0, std::fabs(cpk)));
        }
        double searched = 0;
        ASSERT_TRUE(printed >> searched);
        const double best = *classroom::best_setting(s)->process.cpk;
        // A local search finds no more than the best, and from its many starts as much.
        EXPECT_GE(best, searched - 1e-9);
        EXPECT_NEAR(best, searched, 1e-6);
    }
}

}  // namespace
