// Start-up, the selection menu, the simulation screen and the way between the screens.
#include <gtest/gtest.h>

#include "arbelune_runs.h"
#include "pcsim/graphics.h"
#include "shell/arbelune.h"
#include "ui/fatal_error.h"

namespace {

using arbelune_test::drew;
using arbelune_test::kSimulation1;
using arbelune_test::kSimulation2;
using arbelune_test::kToChart;
using arbelune_test::run;
using arbelune_test::texts_at;
using kalvemont_test::RunResult;

// Plays scripts of keys into the whole program without a display and judges each run by its exit
// status, its trace of drawing calls and its final screen image. The scripts go from the selection
// menu to a simulation screen, and on through its dialogs to the chart and back. Status 3 means
// the script ran out while the program was still waiting for input, 0 a normal exit and 1 a fatal
// error. Because the trace keeps everything drawn, in order, a test can count how often a screen
// or value appeared, while the image shows just the last state.
TEST(ArbeluneFlow, OpensWithTheSelectionMenu) {
    const RunResult r = run("<wait 10>");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.trace_lines("text "),
              (std::vector<std::string>{
                  "text 355 150 14 \"SELECT THE ANIMATION GRAPHIC\"", "text 243 189 14 \"AIRLINE SIMULATION #1\"",
                  "text 467 189 14 \"AIRLINE SIMULATION #2\"", "text 355 224 14 \"EXIT TO DOS\""}));
    EXPECT_TRUE(r.trace_has("mode VGAHI"));
    const kalvemont_test::Image& s = r.screen;
    ASSERT_EQ(s.width, 640);
    ASSERT_EQ(s.height, 480);
    // Colour 14 is shown black, the background light grey.
    EXPECT_EQ(s.palette[14], (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(s.palette[0], (std::array<uint8_t, 3>{0xAA, 0xAA, 0xAA}));
    // The box: white inside a three-pixel border; the first button focused.
    EXPECT_EQ(s.at(131, 200), 14);
    EXPECT_EQ(s.at(133, 200), 14);
    EXPECT_EQ(s.at(134, 200), 15);
    EXPECT_EQ(s.at(130, 200), 0);
    EXPECT_EQ(s.at(137, 160), 15);
    EXPECT_EQ(s.at(128, 200), 0);
    // The focus mark sets every other pixel: x 148 to 338 is 191 pixels, so 96 are dots. The same
    // stretch of the second button must have none.
    EXPECT_EQ(s.count(148, 180, 338, 180, 14), 96);  // the dotted focus mark of the first
    EXPECT_EQ(s.count(372, 180, 562, 180, 14), 0);
}

TEST(ArbeluneFlow, EscAndExitToDosEndTheProgram) {
    // Two steps down, by arrow or by Tab, lead from the first button to EXIT TO DOS, and Space
    // presses a button just as Enter does.
    for (const char* keys : {"<wait 10><Esc>", "<wait 10><Down><Down><Enter>", "<wait 10><Tab><Tab><Space>"}) {
        const RunResult r = run(keys);
        EXPECT_EQ(r.status, 0) << keys;
        EXPECT_EQ(r.trace.back(), "exit 0");
        EXPECT_TRUE(r.trace_has("mode TEXT")) << keys;
    }
    // A letter does nothing in a menu.
    EXPECT_EQ(run("<wait 10>x<Enter><wait 10>").trace_has("Continuous Ouput"), true);
}

TEST(ArbeluneFlow, WithoutVgaTheProgramSaysSoAndEnds) {
    kalvemont_test::RunOptions options;
    options.adapter = "ega";
    // Calls run_headless directly because the adapter has to be set through its options. The
    // closing x is the key that the message waits for.
    const RunResult r = kalvemont_test::run_headless(arbelune::run, "<wait 10>x", options);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.trace_lines("put "),
              (std::vector<std::string>{"put 1 1 7 \"FATAL ERROR\"",
                                        "put 1 2 7 \"Graphics error: you must have a VGA capable computer\"",
                                        "put 1 3 7 \"Press any key to return to DOS\""}));
    // The adapter is checked before graphics start, so the message appears without the graphics
    // mode ever being entered.
    EXPECT_FALSE(r.trace_has("mode VGAHI"));
    // It waits for the key before it ends.
    EXPECT_EQ(kalvemont_test::run_headless(arbelune::run, "", options).status, 3);
}

// Carries the code into failing_program, whose signature is that of a program entry point and
// leaves no room for another argument.
int g_fatal_code = 0;

// Enters graphics mode first, so that the "mode TEXT" in the trace shows fatal_error leaving it.
// There is no return statement because fatal_error must end the program itself.
int failing_program(int, char**) {
    int driver = pcsim::VGA, mode = pcsim::VGAHI;
    pcsim::initgraph(&driver, &mode, "");
    arbelune::fatal_error(g_fatal_code);
}

TEST(ArbeluneFlow, FatalErrorsNameTheirCodeOnTheTextScreen) {
    const struct {
        int code;
        const char* line;
    } cases[] = {{arbelune::kCannotOpenOutput, "CAN NOT OPEN OUTPUT FILE "},
                 {arbelune::kNotEnoughMemory, "NOT ENOUGH MEMORY"}};
    for (const auto& c : cases) {
        g_fatal_code = c.code;
        const RunResult r = kalvemont_test::run_headless(failing_program, "<wait 10>x");
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.trace_has("mode TEXT"));
        // The full list is compared, so order, row numbers and even the blank at the end of the
        // output file message must match.
        EXPECT_EQ(r.trace_lines("put "),
                  (std::vector<std::string>{"put 1 1 7 \"ERROR CODE " + std::to_string(c.code) + "\"",
                                            "put 1 2 7 \"" + std::string(c.line) + "\"",
                                            "put 1 3 7 \"Consult user documentation for more information\"",
                                            "put 1 4 7 \"Press any key to return to DOS\""}));
        EXPECT_EQ(kalvemont_test::run_headless(failing_program, "").status, 3);  // it waits for the key
    }
}

TEST(ArbeluneFlow, SimulationScreenButtonsAndSliders) {
    const RunResult r = run(kSimulation1);
    // The doubled backslash stands for a single one in the trace, which writes the arrow
    // characters as escapes. Each factor has one arrow at x 23 and one at x 147.
    const std::vector<std::string> expected = {
        "text 23 105 14 \"\\x19\"",
        "text 147 105 14 \"\\x18\"",
        "text 23 390 14 \"\\x19\"",
        "text 147 390 14 \"\\x18\"",
        "text 250 30 14 \"Continuous Ouput\"",
        "text 405 30 14 \"Single Output\"",
        "text 560 30 14 \"Change View\"",
        "text 325 455 14 \"OPEN DATA FILE: \"",
        "text 587 455 14 \"EXIT\"",
        "text 50 85 14 \"200\"",
        "text 120 85 14 \"300\"",
        "text 85 70 14 \"$ ON TRAINING\"",
        "text 85 91 14 \"250\"",
        "text 85 165 14 \"# OF JETS\"",
        "text 85 186 14 \"4\"",
        "text 50 275 14 \"10\"",
        "text 85 260 14 \"# OF EMPLOYEES\"",
        "text 85 281 14 \"15\"",
        "text 50 370 14 \"0\"",
        "text 120 370 14 \"25\"",
        "text 85 355 14 \"% OVERBOOKED\"",
        "text 85 376 14 \"15\"",
        "text 270 325 14 \"FLIGHT #\"",
        "text 270 340 14 \"TAKE OFF TIME:       MINUTES LATE\"",
        "text 270 355 14 \"ATTEMPT TO MINIMIZE LATE TIME\"",
    };
    // Each line only has to occur somewhere in the trace; neither the drawing order nor additional
    // text matters here.
    for (const std::string& line : expected) EXPECT_TRUE(r.trace_has(line)) << line;
    // Only the four factors have buttons: eight arrows.
    EXPECT_EQ(r.trace_lines("text 23 ").size() + r.trace_lines("text 147 ").size(), 8u);
    const kalvemont_test::Image& s = r.screen;
    EXPECT_EQ(s.at(1, 1), 7);  // no placeholder buttons drawn
    EXPECT_EQ(s.at(175, 440), 14);
    EXPECT_EQ(s.at(176, 441), 15);  // bevel
    // The dark edge at the lower right, opposite the white one at the upper left, completes the
    // raised look.
    EXPECT_EQ(s.at(474, 469), 8);
    // Again every other pixel: 180 to 470 is 291 pixels, which makes 146 dots.
    EXPECT_EQ(s.count(180, 445, 470, 445, 14), 146);  // the file button has the focus
    EXPECT_EQ(s.at(105, 91), 14);                     // the value box
    EXPECT_EQ(s.at(300, 60), 14);                     // the animation's frame
}

TEST(ArbeluneFlow, SlidersCarryOverViewsButNotANewChoiceOfSimulation) {
    // "+" of training, then the chart: the slider stays at 255.
    const std::string up =
        std::string(kSimulation1) + "<Down><Down><Enter><Right><Right><Right><Enter><wait 10><Enter><wait 10>";
    // From the file button two Downs reach the "+" of training, and Enter raises it by its step of
    // 5. Three Rights pass Continuous and Single to Change View; the next Enter opens the dialog
    // and the last takes its first choice, the chart.
    const RunResult chart = run(up);
    EXPECT_TRUE(chart.trace_has("X CHART"));
    // Every text drawn at the value's place, in order: 250 on opening, 255 after the click, and
    // 255 once more when the chart screen draws its own slider.
    EXPECT_EQ(texts_at(chart, 85, 91, 14), (std::vector<std::string>{"250", "255", "255"}));
    // Leaving the simulation and choosing it again starts from 250.
    const RunResult again = run(up + "<Tab><Enter><wait 10><Enter><wait 10>" + kSimulation1);
    // The fourth value comes from the newly chosen simulation. It would be 255 if the choice did
    // not reset the factors.
    EXPECT_EQ(texts_at(again, 85, 91, 14), (std::vector<std::string>{"250", "255", "255", "250"}));
    EXPECT_TRUE(drew(again, 355, 150, 14, "SELECT THE ANIMATION GRAPHIC"));
    // The menu title is drawn once at the start and once after leaving the simulation.
    EXPECT_EQ(again.trace_lines("text 355 150 14").size(), 2u);
}

TEST(ArbeluneFlow, ExitDialogAndViewDialog) {
    // Esc asks; NO stays.
    const RunResult stay =
        run(std::string(kSimulation1) + "<Esc><wait 10><Right><Enter><wait 10><Tab><Enter><wait 10>");
    EXPECT_TRUE(drew(stay, 320, 120, 14, "DO YOU WANT TO EXIT THIS SIMULATOR"));
    EXPECT_TRUE(drew(stay, 268, 167, 14, "YES"));
    EXPECT_TRUE(drew(stay, 372, 167, 14, "NO"));
    // The question appears twice because the script asks in two ways: with Esc, and after the NO
    // with Tab to the EXIT button and Enter.
    EXPECT_EQ(stay.trace_lines("text 320 120 14").size(), 2u);
    EXPECT_EQ(stay.trace_lines("text 355 150 14").size(), 1u);  // no menu again
    // The view dialog: its choices; Esc keeps the screen.
    const RunResult view = run(std::string(kSimulation1) + "<S-Tab><Enter><wait 10><Esc><wait 10>");
    EXPECT_TRUE(drew(view, 320, 120, 14, "WHAT VIEW WOULD YOU LIKE TO CHANGE TO?"));
    EXPECT_TRUE(drew(view, 218, 157, 14, "X(bar) R CHART"));
    EXPECT_TRUE(drew(view, 422, 157, 14, "ANIMATION GRAPHIC"));
    EXPECT_TRUE(drew(view, 320, 189, 14, "DOE SCREEN"));
    // The dialog's own label reads "X(bar) R CHART", which does not contain "X CHART", so this
    // text can only come from the chart screen.
    EXPECT_FALSE(view.trace_has("X CHART"));
    // The screen under the dialog is back.
    const RunResult plain = run(std::string(kSimulation1) + "<S-Tab>");
    // The comparison run puts the focus on the same button without opening the dialog, so even the
    // focus mark has to match pixel for pixel.
    EXPECT_EQ(view.screen.pixels, plain.screen.pixels);
}

TEST(ArbeluneFlow, ChartOfSimulationTwoHasNoGoalAndTheAnimationComesBack) {
    const RunResult r = run(std::string(kSimulation2) + kToChart + "<S-Tab><Enter><wait 10><Right><Enter><wait 10>");
    EXPECT_TRUE(r.trace_has("X CHART"));
    EXPECT_FALSE(r.trace_has("GOAL"));
    // Once for the first opening of the animation and once for the return from the chart.
    EXPECT_EQ(r.trace_lines("text 270 325 14 \"FLIGHT #\"").size(), 2u);
    // The same way to the chart in simulation 1 does show a goal, so its absence above belongs to
    // simulation 2 and not to the chart as such.
    const RunResult one = run(std::string(kSimulation1) + kToChart);
    EXPECT_TRUE(one.trace_has("GOAL: MINIMIZE X AND MINIMIZE RANGE"));
}

}  // namespace
