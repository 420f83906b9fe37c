// The full typical road (tests/scripts/vantor/full_road.keys) as one replay: every screen from
// the typed responses to the response surface is reached in turn, and the program ends by
// itself through the main menu. tools/road_benchmark.sh times this script, so it must stay
// the typical road with the rest of the analysis after it.
#include <gtest/gtest.h>

#include <sstream>

#include "vantor_run.h"

namespace {

using kalvemont_test::script_file;
using vantor_test::run_vantor;

// The script without its comment lines.
std::string keys_only(const std::string& script) {
    std::istringstream in(script);
    std::string line, keys;
    while (std::getline(in, line))
        if (line.rfind('#', 0) != 0) keys += line + "\n";
    return keys;
}

TEST(VantorFullRoad, ContinuesTheTypicalRoad) {
    const std::string typical = keys_only(script_file("vantor/typical_road.keys"));
    const std::string full = keys_only(script_file("vantor/full_road.keys"));
    EXPECT_EQ(full.substr(0, typical.size()), typical);
    EXPECT_GT(full.size(), typical.size());
}

TEST(VantorFullRoad, ReachesEveryScreenInTurnAndEndsByItself) {
    kalvemont_test::ScratchFolder folder;  // the road's <shot> lands here
    const auto r = run_vantor(script_file("vantor/full_road.keys"));
    // A trace line that only the screen draws, in the order the road reaches them.
    const struct {
        const char* screen;
        const char* line;
    } road[] = {
        {"the last response typed", "text 14 199 7 \"8.25_\""},
        {"F9: run 1's S/N", "text 275 31 7 \"19.27\""},
        {"graph data", "text 14 199 7 \"Generating graph data... \""},
        {"the Ln(S) graph", "text 321 74 14 \"Ln(S)\""},
        {"anova data", "text 14 199 7 \"Generating anova data... \""},
        {"the Pareto chart's largest F", "text 321 85 7 \"205.000\""},
        {"the line thirty steps right", "text 500 199 9 \"65.1515\""},
        {"F9: run 8 predicted", "text 183 94 7 \"11.42\""},
        {"F9: the prediction row", "text 45 121 7 \"15.92\""},
        {"the regression table", "text 10 10 7 \"Regression Output for Yi, Coded\""},
        {"the regression's D term", "text 5 103 7 \"  D  -2.2656 -10.127 1.00000 0.00001\""},
        {"the predictor", "text 6 10 7 \"                          Vantor Regression Predictor\""},
        {"B marked C", "text 311 39 4 \"C\""},
        {"C marked C", "text 311 55 4 \"C\""},
        {"the interaction plot", "text 144 14 7 \"Factor Interaction Plot\""},
        {"its held factor D", "text 462 95 15 \"D 25.250\""},
        {"the contour map", "text 95 14 7 \"Contours of Constant Response Values\""},
        {"its highest level", "text 462 31 5 \"5 23.000\""},
        {"the predictor again, B and C its axes", "text 151 55 4 \"1.0000 -1.000 0.0000C\""},
        {"the surface's mode", "mode VGAHI"},
        {"the surface's lowest response", "text 24 335 12 \"11.750\""},
        {"the mode of start-up again", "mode EGALO"},
        {"the predictor after the surface", "text 6 10 7 \"                          Vantor Regression Predictor\""},
        {"the worksheet's menus", "text 8 190 7 \"Ybar Anova\""},
        {"leaving the worksheet", "text 14 199 7 \"OK to return to main menu without saving <Y or N> ? \""},
        {"the main menu", "text 210 32 4 \"Select Your Menu Choice:\""},
        {"the end", "exit 0"},
    };
    size_t at = 0;
    for (const auto& step : road) {
        while (at < r.trace.size() && r.trace[at] != step.line) ++at;
        ASSERT_LT(at, r.trace.size()) << "not reached in turn: " << step.screen;
        ++at;
    }
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(vantor_test::bells(r), 0);  // nothing refused on the way
    EXPECT_EQ(r.printer, "");             // the table was not printed
}

}  // namespace
