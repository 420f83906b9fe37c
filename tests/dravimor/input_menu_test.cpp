// The input menu and its option screens, driven by key scripts.
#include <gtest/gtest.h>

#include <cstdio>

#include "dravimor_test_support.h"
#include "formats/simulation_file.h"

namespace {

using namespace dravimor;
using dravimor_test::bells;
using dravimor_test::puts_at;
using dravimor_test::run_script;
using dravimor_test::screen_line;

// The options whose labels are drawn in the given colour, from the trace's put events.
std::vector<int> labels_drawn(const kalvemont_test::RunResult& run, int color) {
    std::vector<int> options;
    for (const std::string& line : run.trace) {
        int column = 0, row = 0, attr = 0, used = 0;
        // %n is not counted in sscanf's return value, so 3 means that column, row and colour were
        // all read. Trace lines that are not puts, such as the bell, fail to match and are passed
        // over.
        if (std::sscanf(line.c_str(), "put %d %d %d %n", &column, &row, &attr, &used) != 3 || used == 0) continue;
        const bool option_column = column == 14 || column == 54;
        // The labels stand on the even rows 2 to 12. The green line on row 11 and the option
        // screens from row 14 down are kept out by this test, even when they use the same column
        // or colour.
        const bool option_row = row >= 2 && row <= 12 && row % 2 == 0;
        if (!option_column || !option_row || attr != color) continue;
        // The left column gives options 1 to 6 and the right one 7 to 12: "Response Error σ" at
        // column 14, row 10 is option 5, and "File" at column 54, row 12 is 6 + 6 = 12. An option
        // drawn more than once appears more than once, in trace order, which lets the callers
        // follow the highlight.
        options.push_back(row / 2 + (column == 54 ? 6 : 0));
    }
    return options;
}

// The literals are exact: position, colour and text must all agree, so moving a label or
// recolouring it breaks this test. Colour 15 is the title, 11 an option neither highlighted nor
// chosen, and 10 the green of the dividing line.
TEST(DravimorInputMenu, LayoutAndColours) {
    const auto run = run_script("menu_moves.keys");
    EXPECT_TRUE(run.trace_has("put 32 1 15 \"SELECT AN OPTION\""));
    EXPECT_TRUE(run.trace_has("put 14 10 11 \"Response Error σ\""));
    EXPECT_TRUE(run.trace_has("put 54 12 11 \"File\""));
    std::string green;
    // The line characters take several bytes each in UTF-8, so the text is put together by
    // repeating strings; a std::string(n, c) could not hold them. The 38 pairs of blank and dash
    // cover columns 2 to 77.
    for (int i = 0; i < 38; ++i) green += " ─";
    EXPECT_TRUE(run.trace_has("put 2 11 10 \"" + green + "\""));
    // The double line is drawn once in the whole run, although the script moves the highlight many
    // times and also chooses an option. A menu that repainted everything on each key would fail
    // here.
    EXPECT_EQ(1u, puts_at(run, 1, 13).size());
    std::string double_line;
    for (int i = 0; i < 80; ++i) double_line += "═";
    EXPECT_TRUE(run.trace_has("put 1 13 9 \"" + double_line + "\""));
    EXPECT_TRUE(
        run.trace_has("put 1 15 14 \"In order to completely define a simulation ALL of the options above the green\""));
    EXPECT_TRUE(
        run.trace_has("put 1 23 15 \"   Arrow keys highlight options.  Enter key selects the highlighted option.\""));
    EXPECT_EQ("green line have turned green your simulation has been fully defined.", screen_line(run, 21));
}

// Colour 12 marks the highlighted label, so the labels drawn in it give the path of the highlight,
// beginning with option 1 before any key.
TEST(DravimorInputMenu, ArrowKeysMoveTheHighlight) {
    const auto run = run_script("menu_moves.keys");
    // Up Down Right Up Down Left Left(none) Down Down Right Right(none) Down Down Down Down,
    // then Left after option 7 was chosen.
    const std::vector<int> expected = {1, 6, 1, 7, 12, 7, 1, 2, 3, 9, 10, 11, 12, 7, 1};
    // Up and Down wrap within a column: Up from 1 gives 6, and Down from 12 gives 7. Left and
    // Right keep the row, so Right from 3 gives 9. Left in the left column and Right in the right
    // column draw nothing, which is why two keys of the script have no entry here, and they do not
    // beep either.
    EXPECT_EQ(expected, labels_drawn(run, 12));
    EXPECT_EQ(0, bells(run));
    // A chosen option turns green when the highlight leaves it.
    EXPECT_EQ(std::vector<int>{7}, labels_drawn(run, 10));
    EXPECT_EQ("put 54 2 10 \"Dispersion Effect\"", puts_at(run, 54, 2).back());
}

TEST(DravimorInputMenu, EnterOnEveryFieldKeepsTheDefaults) {
    kalvemont_test::ScratchFolder folder;
    const auto run = run_script("defaults.keys");
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(0, bells(run));
    // The length depends on the text held: the 312 bytes are what remains without any characters.
    // All five factor names are stored although only two factors are in use, hence 5 letters and
    // not 2.
    const std::string bytes = kalvemont_test::read_file("defaults.sim");
    // Empty scenario, the five one-letter names and "Response".
    EXPECT_EQ(312u + 5 + 8, bytes.size());
    SimulationDefinition d;
    ASSERT_EQ(formats::SimulationDecodeResult::Ok, formats::decode_simulation_file(bytes, &d));
    EXPECT_EQ(2, d.factor_count);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ("", d.scenario[i]);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(std::string(1, static_cast<char>('A' + i - 1)), d.factor_name[i]);
        EXPECT_EQ(kQuantitative, d.factor_type[i]);
        EXPECT_EQ(0.0, d.low[i]);
        // The range screens show 0.0000 for both limits, and an upper limit has to exceed the
        // lower one. Enter alone must still give a usable range without a beep, so the two factors
        // in use end at 0 to 1. Factors 3 to 5 are beyond the factor count and keep 0 to 0.
        EXPECT_EQ(i <= 2 ? 1.0 : 0.0, d.high[i]);
    }
    EXPECT_EQ("Response", d.response_name);
    EXPECT_EQ(-100000.0, d.response_low);
    EXPECT_EQ(100000.0, d.response_high);
    EXPECT_EQ(0.0, d.intercept);
    for (int i = 0; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) EXPECT_EQ(0.0, d.coef[i][j]);
    EXPECT_EQ(1.0, d.sigma);
    EXPECT_EQ(kNoDispersion, d.dispersion_factor);
    EXPECT_EQ(1.0, d.dispersion_multiplier);
    EXPECT_EQ(kLevelLow, d.dispersion_level);
    EXPECT_EQ(0.0, d.optimum);
    EXPECT_EQ(kTarget, d.objective);
    EXPECT_EQ(1.0, d.spec_sds);
    // Option 6 found every option chosen: the spec limits follow.
    EXPECT_TRUE(definition_status.complete);
    // The limits are the optimum less and plus the deviations times sigma: 0 - 1 * 1 = -1 and 0 +
    // 1 * 1 = 1.
    EXPECT_EQ(-1.0, definition_status.lsl);
    EXPECT_EQ(1.0, definition_status.usl);
}

// This reads the trace of the same script as the test above, but looks at what was drawn instead
// of what was saved. The default answers are padded to the width of their field, so the blanks
// inside the quotes matter, and "A - B" in the dispersion prompt follows from the default of two
// factors.
TEST(DravimorInputMenu, OptionScreensShowTheirTitlesPromptsAndDefaults) {
    kalvemont_test::ScratchFolder folder;
    const auto run = run_script("defaults.keys");
    // Titles on row 14 in blue, then prompts and default answers in light cyan.
    const char* const expected[] = {
        "put 20 11 11 \"Number of Main Effect Variables [2..5]: \"",
        "put 16 14 9 \"Enter ALL 10 Lines of Text ( <ENTER> to skip! )\"",
        "put 29 14 9 \"Name Your Factors\"",
        "put 27 16 11 \"Name of Factor #1: \"",
        "put 46 16 11 \"A\"",
        "put 27 17 11 \"Name of Factor #2: \"",
        "put 46 17 11 \"B\"",
        "put 29 14 9 \"Response Variable\"",
        "put 29 16 11 \"Enter Name: \"",
        "put 41 16 11 \"Response\"",
        "put 28 18 11 \"Lower Bound: \"",
        "put 41 18 11 \" -100000.0\"",
        "put 28 20 11 \"Upper Bound: \"",
        "put 41 20 11 \"  100000.0\"",
        "put 20 14 9 \"Enter Response Error Standard Deviation\"",
        "put 35 17 11 \"Value: \"",
        "put 42 17 11 \"   1.0\"",
        "put 33 14 9 \"Set Spec Limit\"",
        "put 2 17 11 \"Number of Standard Deviations from the Mean: \"",
        "put 48 17 11 \"   1.0\"",
        "put 32 14 9 \"Select Objective\"",
        "put 33 17 11 \"1 --> Maximum\"",
        "put 33 19 11 \"2 --> Minimum\"",
        "put 33 21 11 \"3 --> Target\"",
        "put 34 24 11 \"[1..3]: \"",
        "put 42 24 11 \"3\"",
        "put 26 14 9 \"Enter Optimum Response Value\"",
        "put 42 17 11 \"   0.0\"",
        "put 23 14 9 \"Enter Range Factors For Variable \"",
        "put 56 14 15 \"A\"",
        "put 17 17 11 \"Quantitative factor <Y or N>? : \"",
        "put 49 17 11 \"Y\"",
        "put 28 19 11 \"Lower Limit: \"",
        "put 41 19 11 \"0.0000\"",
        "put 28 21 11 \"Upper Limit: \"",
        "put 41 21 11 \"0.0000\"",
        "put 24 14 9 \"Enter Disperson Effect Variable\"",
        "put 1 17 11 \"Variable Name: [Enter A - B OR Blank for none]: \"",
        "put 49 17 11 \" \"",
        "put 33 3 9 \"Select Option\"",
        "put 25 10 11 \"3 --> Return To Input Menu.\"",
        "put 25 12 11 \"4 --> Input New Simulation.\"",
        "put 25 14 11 \"5 --> Quit The Program.\"",
        "put 31 17 11 \"  [1..5]: \"",
        "put 28 17 11 \"1 --> Save To File\"",
        "put 28 19 11 \"2 --> Load From File\"",
        "put 28 21 11 \"3 --> Quit File Menu\"",
        "put 34 24 11 \"[1..3]: \"",
    };
    // Each line is looked up by itself, so neither the order of the screens nor the number of
    // times a line is drawn is checked.
    for (const char* line : expected) EXPECT_TRUE(run.trace_has(line)) << line;
}

// The fields show fewer decimals than the values have. Enter must leave the stored value alone;
// reading the shown text back would turn 0.12345 into 0.1235 and shift the spec limits with it.
TEST(DravimorInputMenu, EnterKeepsValuesWithMoreDecimalsThanShown) {
    kalvemont_test::ScratchFolder folder;
    SimulationDefinition d = dravimor_test::sample_definition(2);
    d.response_low = -0.25;  // shown "-0.2" or "-0.3"
    d.response_high = 99.95;
    d.intercept = 10.25;
    d.coef[0][1] = 0.125;
    d.coef[0][2] = 1.0 / 3;
    d.coef[1][2] = -0.04;  // shown "-0.0"
    d.sigma = 0.25;
    d.optimum = 20.05;
    d.spec_sds = 2.75;
    d.low[1] = 0.12345;  // shown "0.1235"
    d.high[1] = 9.87654;
    d.dispersion_factor = 'A';
    d.dispersion_multiplier = 1.75;
    d.dispersion_level = kLevelHigh;
    dravimor_test::write_simulation("exact.sim", d);
    // The values as the file holds them.
    SimulationDefinition stored;
    // The comparisons below are exact, so they need the values after a trip through the file
    // format. A value such as 1.0 / 3 need not come back from the file as the same double that was
    // put into d.
    ASSERT_EQ(formats::SimulationDecodeResult::Ok,
              formats::decode_simulation_file(formats::encode_simulation_file(d), &stored));

    const auto run = run_script("enter_keeps_values.keys");
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(0, bells(run));
    // Sigma is 0.25, exactly halfway between 0.2 and 0.3, so either rounding of the shown text is
    // accepted.
    EXPECT_TRUE(run.trace_has("put 42 17 11 \"   0.2\"") || run.trace_has("put 42 17 11 \"   0.3\""));
    EXPECT_EQ(stored.response_low, simulation.response_low);
    EXPECT_EQ(stored.response_high, simulation.response_high);
    EXPECT_EQ(stored.intercept, simulation.intercept);
    // Row 0 of coef holds the linear coefficients and row i the products of factor i with factor j
    // for j >= i. With two factors that is [0][1], [0][2], [1][1], [1][2] and [2][2]; the entries
    // below the diagonal are not compared.
    for (int i = 0; i <= 2; ++i)
        for (int j = std::max(i, 1); j <= 2; ++j) EXPECT_EQ(stored.coef[i][j], simulation.coef[i][j]) << i << "," << j;
    EXPECT_EQ(stored.sigma, simulation.sigma);
    EXPECT_EQ(stored.optimum, simulation.optimum);
    EXPECT_EQ(stored.spec_sds, simulation.spec_sds);
    EXPECT_EQ(stored.low[1], simulation.low[1]);
    EXPECT_EQ(stored.high[1], simulation.high[1]);
    EXPECT_EQ(stored.dispersion_multiplier, simulation.dispersion_multiplier);
    // The spec limits follow the exact values.
    EXPECT_EQ(stored.optimum - stored.spec_sds * stored.sigma, definition_status.lsl);
}

TEST(DravimorInputMenu, ModelTemplateForTwoFactors) {
    const auto run = run_script("template_k2.keys");
    EXPECT_TRUE(run.trace_has("put 29 15 15 \"Enter the Coeffecients\""));
    // Line 0 already shows the default of b0, the first field.
    EXPECT_EQ("Y =         0.0 +        A +        B", screen_line(run, 17));
    // The screen rows mirror the rows of coef: row 17 has the linear terms, row 18 those beginning
    // with A and row 19 those beginning with B. Each product stands under the column of its second
    // factor, so AB and B² are both below B.
    EXPECT_EQ("                        A² +       AB", screen_line(run, 18));
    EXPECT_EQ("                                   B²", screen_line(run, 19));
    // A third factor would add its row here; with two the line has to stay blank.
    EXPECT_EQ("", screen_line(run, 20));
}

TEST(DravimorInputMenu, UpperLimitMustExceedTheLowerOne) {
    const auto run = run_script("limits.keys");
    EXPECT_EQ(3, bells(run));  // upper 5, upper 4, type "x"
    // The count takes any text put at this place, and the file menu draws its third choice there
    // too, so a script that visits that menu changes the number.
    EXPECT_EQ(4u, puts_at(run, 28, 21).size());
    EXPECT_TRUE(run.trace_has("put 23 14 9 \"Enter Range Factors For Variable \""));
    EXPECT_TRUE(run.trace_has("put 56 14 15 \"B\""));
    EXPECT_EQ(kQuantitative, simulation.factor_type[1]);
    EXPECT_EQ(5.0, simulation.low[1]);
    EXPECT_EQ(6.0, simulation.high[1]);
    EXPECT_EQ(kQualitative, simulation.factor_type[2]);
    // A qualitative factor gets the range 0 to 1, its two levels.
    EXPECT_EQ(0.0, simulation.low[2]);
    EXPECT_EQ(1.0, simulation.high[2]);
}

TEST(DravimorInputMenu, DispersionDialogue) {
    const auto run = run_script("dispersion.keys");
    EXPECT_TRUE(run.trace_has("put 1 17 11 \"Variable Name: [Enter A - C OR Blank for none]: \""));
    EXPECT_EQ(2, bells(run));  // "d" beyond C, level "x"
    // B was echoed upper-cased and shown as the default of the second visit.
    EXPECT_GE(puts_at(run, 49, 17).size(), 3u);
    EXPECT_TRUE(run.trace_has("put 49 17 11 \"B\""));
    // The blank answer of the second visit skips the multiplier and the level.
    EXPECT_EQ(1u, run.trace_lines("put 20 19 11 \"Dispersion Effect Multipler: \"").size());
    // The blank answer only switches the effect off. The multiplier and level typed on the first
    // visit stay as they were.
    EXPECT_EQ(kNoDispersion, simulation.dispersion_factor);
    EXPECT_EQ(2.5, simulation.dispersion_multiplier);
    EXPECT_EQ(kLevelHigh, simulation.dispersion_level);
}

TEST(DravimorInputMenu, IncompleteSimulationCannotBeSavedOrRun) {
    const auto run = run_script("file_menu_incomplete.keys");
    EXPECT_TRUE(run.trace_has("put 33 14 9 \"Select Action\""));
    EXPECT_TRUE(
        run.trace_has("put 5 25 12 \"SIMULATION HAS NOT BEEN COMPLETELY DEFINED, YOU CANNOT SELECT OPTION 1.\""));
    EXPECT_TRUE(run.trace_has("put 28 17 3 \"1 --> Save To File\""));
    // Option 2 stays open because loading a file is another way to get a complete definition.
    EXPECT_EQ(2u, run.trace_lines("put 34 24 11 \"[2..3]: \"").size());
    // Back in the menu the instructions are drawn again.
    EXPECT_EQ(2u, puts_at(run, 1, 15).size());
    // The main menu: 1 and 2 dimmed, the prompt offers 3..5, and 1 only beeps.
    EXPECT_TRUE(run.trace_has("put 25 6 3 \"1 --> Make Production Runs.\""));
    EXPECT_TRUE(run.trace_has("put 5 24 12 \"SIMULATION HAS NOT BEEN COMPLETELY DEFINED, YOU CANNOT SELECT 1 OR 2.\""));
    EXPECT_EQ(2u, run.trace_lines("put 31 17 11 \"  [3..5]: \"").size());
    // The count is for the whole run, file menu and main menu together.
    EXPECT_EQ(2, bells(run));
    EXPECT_FALSE(definition_status.complete);
}

}  // namespace
