// The capability figures, the limit exchange and the ends of the program, as a user meets them.
#include <gtest/gtest.h>

#include "tolmeric_runs.h"

namespace {

using kalvemont_test::script_file;
using tolmeric_test::figure_texts;
using tolmeric_test::run;

// The script makes three plots of seven lines each, so 21 strings are expected. With limits 0 and
// 6, mean 3 and deviation 1, each tail holds 0.00134990; both give 2699.8 per million, shown as
// 2699 because the fraction is dropped. Mean 8 lies 2 from the nearer limit, hence Zmin 2 and Cpk
// 2 / 3 = 0.667.
TEST(TolmericCapabilityRun, EdgeCaseFiguresWithLimitsZeroAndSix) {
    const auto result = run(script_file("tolmeric/edge_cases.keys"));
    EXPECT_EQ(result.status, 0);
    const std::vector<std::string> expected = {
        "Mean = 3",
        "Std Dev = 1",
        "LSL = 0",
        "USL = 6",
        "Zmin = Sigma Capability = 3",
        "Cpk = 1",
        "D.P.M. = 2699",
        "Mean = 3",
        "Std Dev = 0.3",
        "LSL = 0",
        "USL = 6",
        "Zmin = Sigma Capability = 10",
        "Cpk = 3.33",
        "D.P.M. = 0",
        "Mean = 8",
        "Std Dev = 1",
        "LSL = 0",
        "USL = 6",
        "Zmin = Sigma Capability = 2",
        "Cpk = 0.667",
        "D.P.M. = 977249",
    };
    EXPECT_EQ(figure_texts(result), expected);
    // No tone means that no key of the script was refused by a number field.
    EXPECT_EQ(tolmeric_test::tone_count(result), 0);
    // The whole trace: prompts, fields, labels and figures where they belong.
    std::string trace;
    for (const std::string& line : result.trace) trace += line + "\n";
    // With KALVEMONT_UPDATE_GOLDEN=1 this call rewrites the golden file instead of comparing, so
    // the figures spelled out above are checked even then.
    kalvemont_test::expect_golden(trace, "tolmeric/edge_cases.trace");
}

TEST(TolmericCapabilityRun, WideLimitsAndDeviationZeroEnds) {
    const auto result = run(script_file("tolmeric/wide_limits.keys"));
    EXPECT_EQ(result.status, 0);
    const auto figures = figure_texts(result);
    // Fatal on a mismatch, because the lines below index into the vector.
    ASSERT_EQ(figures.size(), 7u);  // the deviation 0 draws nothing
    EXPECT_EQ(figures[4], "Zmin = Sigma Capability = 2.5");
    EXPECT_EQ(figures[5], "Cpk = 0.833");
    EXPECT_EQ(figures[6], "D.P.M. = 12419");
    // Guards the unsigned size() - 2 below, which would wrap round on a shorter trace.
    ASSERT_GE(result.trace.size(), 2u);
    // Text mode must come back before the exit, as the last step but one.
    EXPECT_EQ(result.trace[result.trace.size() - 2], "mode TEXT");
    EXPECT_EQ(result.trace.back(), "exit 0");
}

// The smaller limit has to come out as LSL whichever was typed first. The defects figure equals
// the one in the wide limits test, since an exchange changes no distance to the mean.
TEST(TolmericCapabilityRun, LimitsTypedHighFirstAreExchanged) {
    const auto result = run(script_file("tolmeric/limits_exchanged.keys"));
    EXPECT_EQ(result.status, 0);
    const auto figures = figure_texts(result);
    ASSERT_EQ(figures.size(), 7u);
    EXPECT_EQ(figures[2], "LSL = 0");
    EXPECT_EQ(figures[3], "USL = 10");
    EXPECT_EQ(figures[6], "D.P.M. = 12419");
    // The limit labels sit at a quarter and three quarters of the width.
    EXPECT_TRUE(result.trace_has("text 160 363 15 \"LSL\""));
    // Columns run from 0 to 639 and the divisions are whole: 639 / 2 = 319 and 639 / 4 = 159, so
    // the labels stand at 319 - 159 = 160 and 319 + 159 = 478, not at 480.
    EXPECT_TRUE(result.trace_has("text 478 363 15 \"USL\""));
}

TEST(TolmericCapabilityRun, EscOrZeroDeviationEndsNormally) {
    struct Case {
        const char* name;
        const char* script;
    };
    // The rows stop at successive points of the dialogue: the mean, the deviation, then the mean
    // again after a finished plot. A typed -0 has to count as zero too.
    const Case cases[] = {
        {"Esc at the mean", "y0<Enter>6<Enter><Esc>"},
        {"Esc at the deviation", "y0<Enter>6<Enter>3<Enter><Esc>"},
        {"deviation 0", "y0<Enter>6<Enter>3<Enter>0<Enter>"},
        {"deviation -0", "y0<Enter>6<Enter>3<Enter>-0<Enter>"},
        {"Esc after a plot", "y0<Enter>6<Enter>3<Enter>1<Enter><Esc>"},
    };
    for (const Case& c : cases) {
        const auto result = run(c.script);
        EXPECT_EQ(result.status, 0) << c.name;
        EXPECT_EQ(result.trace.back(), "exit 0") << c.name;
    }
}

TEST(TolmericCapabilityRun, PlainOutputWaitsForAKeyAfterEachCurve) {
    // The key after a curve only continues (an extended key is taken whole); the next keys
    // are the next mean.
    for (const char* wait_key : {"x", "<F1>"}) {
        // Without numeric output the program stops after the curve, so one key stands between the
        // deviation and the next mean.
        const auto result = run(std::string("n0<Enter>6<Enter>3<Enter>1<Enter>") + wait_key + "4<Enter><Esc>");
        EXPECT_EQ(result.status, 0) << wait_key;
        // A number field refuses x with a tone, so silence shows that the wait took the key and
        // not the mean field.
        EXPECT_EQ(tolmeric_test::tone_count(result), 0) << wait_key;
        const std::vector<std::string> mean_row = tolmeric_test::texts_at_row(result, 431);
        const std::vector<std::string> expected = {
            "10 12 Enter Mean:",
            "106 12 3",
            "10 12 Enter Mean:",
            "106 12 4",
        };
        EXPECT_EQ(mean_row, expected) << wait_key;
        EXPECT_TRUE(figure_texts(result).empty()) << wait_key;
        EXPECT_FALSE(result.trace_has("\"LSL\"")) << wait_key;
    }
}

// At a limit prompt Esc does not end the program as it does at the mean; the next keys, 6 and
// Enter, go to the USL. The lower limit is then so far off that the upper one decides Zmin: 6 - 3
// = 3.
TEST(TolmericCapabilityRun, EscAtALimitPromptUsesMinusOneBillion) {
    const auto result = run("y<Esc>6<Enter>3<Enter>1<Enter><Esc>");
    EXPECT_EQ(result.status, 0);
    const auto figures = figure_texts(result);
    ASSERT_EQ(figures.size(), 7u);
    EXPECT_EQ(figures[2], "LSL = -1e+09");
    EXPECT_EQ(figures[4], "Zmin = Sigma Capability = 3");
}

TEST(TolmericCapabilityRun, BannerAndQuestionInTextModeThenDetectedMode) {
    const auto result = run("qz7n0<Enter>6<Enter><Esc>");
    EXPECT_EQ(result.status, 0);
    ASSERT_GE(result.trace.size(), 3u);
    EXPECT_EQ(result.trace[0], "put 1 1 7 \"Tolmeric v 1.1\"");
    EXPECT_EQ(result.trace[1], "put 1 2 7 \"Do you want numeric output to the screen? (Y or N) \"");
    EXPECT_EQ(result.trace[2], "mode VGAHI");  // keys other than Y and N were passed over
    // The first two Esc answer the limit prompts and the third ends the run at the mean.
    for (const auto& [adapter, mode] : {std::pair{"ega", "mode EGAHI"}, std::pair{"cga", "mode CGAHI"}})
        EXPECT_TRUE(run("y<Esc><Esc><Esc>", adapter).trace_has(mode)) << adapter;
}

// Y answers the question, which comes before the hardware is looked for, and q is the key that the
// halt message waits for. The messages follow the banner and the question, so they are on the
// third and fourth text lines, index 2 and 3. Only their beginnings are compared.
TEST(TolmericCapabilityRun, WithoutGraphicsHardwareItSaysSoAndHalts) {
    const auto result = run("yq", "none");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.text[2].substr(0, 46), "Graphics error: Graphics hardware not detected");
    EXPECT_EQ(result.text[3].substr(0, 22), "Press any key to halt:");
    EXPECT_FALSE(result.trace_has("mode "));
}

}  // namespace
