// The program shell: the title screen, the graphics hardware, design and run mode.
#include <gtest/gtest.h>

#include "dravimor.h"
#include "dravimor_test_support.h"
#include "formats/simulation_file.h"

namespace {

using namespace dravimor;
using dravimor_test::bells;
using dravimor_test::run_script;
using dravimor_test::screen_line;

TEST(DravimorShell, TitleScreen) {
    kalvemont_test::ScratchFolder folder;
    const auto run = run_script("title.keys");
    ASSERT_GE(run.trace.size(), 5u);
    EXPECT_EQ("mode EGALO", run.trace[0]);
    EXPECT_EQ("text 223 28 12 \"Dravimor\"", run.trace[1]);
    EXPECT_EQ("text 116 110 9 \"Kalvemont Designs\"", run.trace[2]);
    EXPECT_EQ("text 195 135 10 \"          Version 6.1\"", run.trace[3]);
    EXPECT_EQ("mode TEXT", run.trace[4]);

    const kalvemont_test::Image title = kalvemont_test::read_png("title.png");
    ASSERT_EQ(640, title.width);
    ASSERT_EQ(200, title.height);
    // The double frame.
    for (const auto& p : {std::pair{0, 0}, {639, 199}, {1, 1}, {638, 198}, {2, 199}, {637, 199}})
        EXPECT_EQ(7, title.at(p.first, p.second)) << p.first << "," << p.second;
    EXPECT_EQ(0, title.at(2, 2));
    // Bottom-justified texts: size 3 above y 28, size 2 above y 110, size 1 above y 135.
    EXPECT_GT(title.count(223, 4, 414, 27, 12), 300);
    EXPECT_EQ(0, title.count(0, 28, 639, 31, 12));
    EXPECT_GT(title.count(116, 94, 387, 109, 9), 300);
    EXPECT_GT(title.count(275, 127, 362, 134, 10), 50);
    // Axes in red, the cube and the point marks in blue.
    EXPECT_EQ(12, title.at(320, 89));
    EXPECT_EQ(12, title.at(240, 61));
    EXPECT_EQ(9, title.at(298, 37));
    EXPECT_EQ(9, title.at(388, 61));
    EXPECT_EQ(9, title.at(252, 60));
    // Then the text screen and the new-or-old question.
    EXPECT_TRUE(run.trace_has("put 17 10 10 \"Is this a (N)ew design or an (O)ld design : \""));
}

TEST(DravimorShell, GraphicsHardware) {
    struct Case {
        const char* adapter;
        const char* mode;  // nullptr: not supported
    };
    const Case cases[] = {{"vga", "EGALO"},  {"ega", "EGALO"},  {"ega64", "EGALO"}, {"cga", "CGAHI"},
                          {"mcga", nullptr}, {"herc", nullptr}, {"none", nullptr}};
    for (const Case& c : cases) {
        kalvemont_test::RunOptions options;
        options.adapter = c.adapter;
        const auto run = kalvemont_test::run_headless(dravimor::run, "<wait 7000>N", options);
        if (c.mode) {
            EXPECT_EQ(std::string("mode ") + c.mode, run.trace.front()) << c.adapter;
            continue;
        }
        EXPECT_EQ(0, run.status) << c.adapter;
        EXPECT_FALSE(run.trace_has("mode ")) << c.adapter;
        EXPECT_EQ(1, bells(run)) << c.adapter;
        EXPECT_TRUE(run.trace_has("put 20 12 7 \"Unsupported Graphics Device!\"")) << c.adapter;
        EXPECT_EQ("exit 0", run.trace.back()) << c.adapter;
    }
    // An EGA with a monochrome monitor is driven in the EGA mode like the others.
    kalvemont_test::RunOptions mono;
    mono.adapter = "egamono";
    const auto run = kalvemont_test::run_headless(dravimor::run, "<wait 7000>N", mono);
    EXPECT_FALSE(run.trace_has("Unsupported"));
    EXPECT_EQ("mode EGALO", run.trace.front());
    EXPECT_TRUE(run.trace_has("put 17 10 10 \"Is this a (N)ew design or an (O)ld design : \""));
}

TEST(DravimorShell, RunModeOnlyRunsTheSimulation) {
    kalvemont_test::ScratchFolder folder;
    dravimor_test::write_simulation("shell.sim", dravimor_test::sample_definition(3));
    const auto run = run_script("run_mode.keys", true);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("exit 0", run.trace.back());
    EXPECT_EQ(2u, run.trace_lines("put 1 1 9 \"" + std::string(36, ' ') + "Scenario\"").size());
    EXPECT_TRUE(run.trace_has("put 1 3 11 \"Make widgets\""));
    EXPECT_TRUE(run.trace_has("put 1 24 9 \"" + std::string(27, ' ') + "Hit any key to continue...\""));
    EXPECT_TRUE(run.trace_has("put 25 6 11 \"1 --> Make Production Runs.\""));
    EXPECT_TRUE(run.trace_has("put 25 10 11 \"3 --> View Scenario.\""));
    EXPECT_TRUE(run.trace_has("put 31 17 11 \"[1,2,3,5]:\""));
    EXPECT_FALSE(run.trace_has("4 --> Input New Simulation."));
    EXPECT_FALSE(run.trace_has("SELECT AN OPTION"));
    EXPECT_FALSE(run.trace_has("Select Action"));
    EXPECT_EQ(1, bells(run));  // the 4
    // The program ends on a cleared screen.
    for (int row = 1; row <= 25; ++row) EXPECT_EQ("", screen_line(run, row));
}

TEST(DravimorShell, InputNewSimulationKeepsTheFactorCount) {
    kalvemont_test::ScratchFolder folder;
    dravimor_test::write_simulation("shell.sim", dravimor_test::sample_definition(3));
    const auto run = run_script("new_simulation.keys");
    // Loaded: the main menu offers everything.
    EXPECT_TRUE(run.trace_has("put 31 17 11 \"  [1..5]: \""));
    EXPECT_TRUE(run.trace_has("put 25 8 11 \"2 --> Make Offline Experimental Trials.\""));
    // Then every option of the input menu is unchosen again, and k is still 3.
    EXPECT_TRUE(run.trace_has("put 14 4 11 \"Factor Names\""));
    EXPECT_TRUE(run.trace_has("put 54 10 11 \"Spec Limits\""));
    EXPECT_TRUE(run.trace_has("put 27 18 11 \"Name of Factor #3: \""));
    EXPECT_FALSE(run.trace_has("Name of Factor #4"));
    EXPECT_EQ(3, simulation.factor_count);
    EXPECT_EQ("A", simulation.factor_name[1]);
    EXPECT_EQ("C", simulation.factor_name[3]);
    EXPECT_EQ("", simulation.scenario[1]);
    EXPECT_FALSE(definition_status.complete);
    EXPECT_TRUE(definition_status.chosen[2]);
    EXPECT_FALSE(definition_status.chosen[1]);
}

// A simulation file marked for run mode (a class exercise): design mode refuses it wherever
// it loads a file, with a message and the name asked again, and the definition stays as it
// was; run mode opens it and shows the scenario without the mark.
TEST(DravimorShell, AFileMarkedForRunModeOpensOnlyInRunMode) {
    kalvemont_test::ScratchFolder folder;
    SimulationDefinition marked = dravimor_test::sample_definition(4);
    marked.scenario[2] = "Find what raises the yield";
    ASSERT_TRUE(formats::mark_for_run_mode(marked));
    dravimor_test::write_simulation("marked.sim", marked);
    SimulationDefinition plain = dravimor_test::sample_definition(3);
    plain.scenario[1] = "Plain";
    dravimor_test::write_simulation("plain.sim", plain);

    const std::string refusal = "put 5 18 10 \"File is for run mode only! Any key to cont...\"";
    auto run = run_script("marked_design_mode.keys");
    EXPECT_EQ(2u, run.trace_lines(refusal).size());
    EXPECT_EQ(4u, run.trace_lines("put 5 16 10 \"Enter filename to read from: \"").size());
    EXPECT_EQ(0, bells(run));
    EXPECT_EQ(3, simulation.factor_count);
    EXPECT_EQ("Plain", simulation.scenario[1]);
    EXPECT_FALSE(run.trace_has("Find what raises the yield"));

    run = run_script("marked_run_mode.keys", true);
    EXPECT_EQ(0, run.status);
    EXPECT_FALSE(run.trace_has("File is for run mode only!"));
    EXPECT_EQ(4, simulation.factor_count);
    EXPECT_TRUE(run.trace_has("put 1 5 11 \"Find what raises the yield\""));
    EXPECT_FALSE(run.trace_has(formats::kRunModeMark));
    EXPECT_TRUE(run.trace_has("put 25 8 11 \"2 --> Make Offline Experimental Trials.\""));
}

}  // namespace
