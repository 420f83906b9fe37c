// Flights of the simulation screen: single and continuous runs, what the animation shows,
// and the flight files in plain text and MYSTAT form.
#include <gtest/gtest.h>

#include "arbelune_runs.h"
#include "model/factor_table.h"
#include "model/process_model.h"
#include "output/file_fields.h"
#include "pcsim/random.h"

namespace {

using namespace arbelune_test;
using arbelune::field12;
using arbelune::g5;
using kalvemont_test::RunResult;
using kalvemont_test::ScratchFolder;

// Down alone reaches the continuous button, and Right goes on to the single one. The focus stays
// there, so a further Enter in a script flies again.
const std::string kSingle = "<Down><Right><Enter>";
// From the file button: training to 300, employees to 10; the focus ends on "Continuous Ouput".
std::string to_extremes() {
    // Ten presses take training from its starting 250 to 300, and five take employees from 15 to
    // 10. These are the ends of their ranges, coded +1 and -1, which the tests pass to
    // model_flights as a and c.
    std::string keys = "<Down><Down>";
    for (int i = 0; i < 10; ++i) keys += "<Enter>";
    keys += "<Down><Down><Left>";
    for (int i = 0; i < 5; ++i) keys += "<Enter>";
    return keys + "<Up><Up><Up>";
}

// The minutes late of the first `count` flights of simulation #1 at coded training a and
// employees c, as the model gives them with the test's seed.
std::vector<int> model_flights(int count, float a, float c, bool clamp) {
    // Both the simulation number and the random generator are global, so each call sets them
    // first. The flights must be drawn from the first one on, since every draw depends on those
    // before it.
    arbelune::simulation_number = 0;
    pcsim::srand15(1);
    std::vector<int> minutes;
    for (int i = 0; i < count; ++i) {
        // The cast drops the fraction toward zero before any clamping: -3.2 becomes -3, and -0.7
        // is already 0.
        int y = static_cast<int>(arbelune::simulate_flight(a, 0, c, 0.2f));
        if (clamp && y < 0) y = 0;
        minutes.push_back(y);
    }
    return minutes;
}

// Turns whole minutes into the form in which texts_at returns what was drawn, so that both lists
// can be compared directly.
std::vector<std::string> as_texts(const std::vector<int>& values) {
    std::vector<std::string> texts;
    for (int v : values) texts.push_back(std::to_string(v));
    return texts;
}

// The flight counter starts again at 1 with each single run, but the random sequence goes on. The
// second run therefore shows the model's second value, not the first one again.
TEST(ArbeluneFlights, SingleOutputShowsFlightOneEveryTime) {
    const RunResult r = run(std::string(kSimulation1) + kSingle + "<wait 600><Enter><wait 600>");
    EXPECT_EQ(texts_at(r, 340, 325, 14), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(texts_at(r, 340, 325, 15), (std::vector<std::string>{"1"}));
    const std::vector<int> expected = model_flights(2, 0, 0, true);
    EXPECT_EQ(texts_at(r, 390, 340, 14), as_texts(expected));
    // Color 15 carries only the first flight's value, whereas color 14 carries both. The second
    // flight has had no successor when the script ends.
    EXPECT_EQ(texts_at(r, 390, 340, 15), as_texts({expected[0]}));
    for (int y : expected) {
        // A sanity range for the model's own values at the starting settings, so that a broken
        // model cannot agree with an equally broken screen.
        EXPECT_GE(y, 19);
        EXPECT_LE(y, 50);
    }
    // One drawing in each of the two colors per run, hence two of each after two runs.
    EXPECT_EQ(texts_at(r, 234, 70, 4).size(), 2u);
    EXPECT_EQ(texts_at(r, 234, 70, 14).size(), 2u);
}

// Both runs start from the same seed, so equal minutes mean that overbooking neither enters the
// result nor uses up a random number. The check for "25" proves that the two presses did raise it
// from 15.
TEST(ArbeluneFlights, OverbookingChangesNothing) {
    const RunResult plain = run(std::string(kSimulation1) + kSingle + "<wait 600>");
    const RunResult overbooked =
        run(std::string(kSimulation1) + "<Up><Enter><Enter><Down><Down><Right><Enter><wait 600>");
    EXPECT_TRUE(drew(overbooked, 85, 376, 14, "25"));
    EXPECT_EQ(texts_at(overbooked, 390, 340, 14), texts_at(plain, 390, 340, 14));
    // Ties the plain run to the model as well; otherwise two empty lists of texts would count as
    // equal.
    EXPECT_EQ(texts_at(plain, 390, 340, 14), as_texts(model_flights(1, 0, 0, true)));
}

TEST(ArbeluneFlights, TakeOffsRemoveParkedJetsAndEveryFifthBringsThemBack) {
    // White in each parked jet's body, from the right: 475, 375, 275, 185.
    const auto parked = [](const kalvemont_test::Image& s) {
        // The string runs from left to right on the screen, so the jet that leaves first is its
        // last character. One pixel inside each body, 50 to the right of its place, decides
        // between 'J' and '.'.
        std::string shown;
        for (int x : {185, 275, 375, 475}) shown += s.at(x + 50, 233) == 15 ? 'J' : '.';
        return shown;
    };
    // The screenshots are read back by bare name, so the scratch folder has to exist before the
    // run and outlive the reads.
    ScratchFolder folder;
    std::string keys = kSimulation1 + std::string("<Down><Right>");
    // Each wait lets the animation finish before the picture is taken; a shot in mid-flight could
    // catch a jet still moving.
    for (int i = 1; i <= 6; ++i) keys += "<Enter><wait 600><shot flight" + std::to_string(i) + ".png>";
    const RunResult r = run(keys);
    // Four flights empty the row, the fifth shows all four jets again, and the sixth starts taking
    // them away as the first did.
    const std::vector<std::string> expected = {"JJJ.", "JJ..", "J...", "....", "JJJJ", "JJJ."};
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(parked(kalvemont_test::read_png("flight" + std::to_string(i) + ".png")), expected[i - 1]) << i;
    EXPECT_EQ(parked(run(kSimulation1).screen), "JJJJ");
    // The runway is mended behind the jet, as far as its tail's last place (the white window
    // edges cross it at both ends).
    const kalvemont_test::Image& s = r.screen;
    // 396 is the whole width from 230 to 625 with both ends counted, so a single pixel not
    // restored on either edge line fails the test.
    EXPECT_EQ(s.count(230, 265, 625, 265, 14), 396);
    EXPECT_EQ(s.count(230, 285, 625, 285, 14), 396);
    EXPECT_EQ(s.count(232, 266, 580, 284, 15), 0);  // no jet left on it
}

// The Esc that ends the run must be used up by it. If it were also handled by the screen, the
// question about leaving would appear in the trace.
TEST(ArbeluneFlights, ContinuousRunStopsAtAKeyThatDoesNothingElse) {
    const RunResult r = run(std::string(kSimulation1) + "<Down><Enter><wait 1000><Esc><wait 10>");
    EXPECT_EQ(texts_at(r, 340, 325, 14), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_FALSE(r.trace_has("DO YOU WANT TO EXIT"));
}

TEST(ArbeluneFlights, AnimationShowsAndWritesNegativeFlightsAsZero) {
    ScratchFolder folder;
    const RunResult r =
        run(std::string(kSimulation1) + choose_file(1, "flights") + to_extremes() + "<Enter><wait 2100><Esc><wait 10>");
    EXPECT_TRUE(drew(r, 325, 455, 14, "OPEN DATA FILE: FLIGHTS.TXT"));
    // The six flights must match the number that fits into the script's 2100 ms wait; a change to
    // one needs a change to the other.
    const std::vector<int> raw = model_flights(6, 1, -1, false);
    // Without a negative flight the raw and the clamped lists would be equal, and the test would
    // pass without checking the clamp.
    ASSERT_LT(*std::min_element(raw.begin(), raw.end()), 0) << "the seed should give a negative flight";
    const std::vector<int> shown = model_flights(6, 1, -1, true);
    EXPECT_EQ(texts_at(r, 390, 340, 14), as_texts(shown));
    std::string expected =
        field12("$TRAIN") + field12("# JETS") + field12("#EMPLY") + field12("%OVERB") + field12("output") + "\n";
    // Settings are written in real units, not coded levels, and lines end with a plain newline,
    // unlike the experiment files with their carriage returns.
    for (int y : shown)
        expected += field12("300") + field12("4") + field12("10") + field12("15") + field12(g5(y)) + "\n";
    EXPECT_EQ(file_bytes("FLIGHTS.TXT"), expected);
}

// In contrast to the animation, the chart keeps negative minutes, so the expected values are the
// unclamped ones. The seven flights depend on the timing in the key script.
TEST(ArbeluneFlights, ChartWritesItsFlightsUnchangedToMystat) {
    ScratchFolder folder;
    const RunResult r = run(kalvemont_test::script_file("arbelune/chart_flights_to_mystat.keys"));
    const std::vector<int> raw = model_flights(7, 1, -1, false);
    ASSERT_LT(*std::min_element(raw.begin(), raw.end()), 0);
    std::string expected = arbelune::mystat_header({"$TRAIN", "# JETS", "#EMPLY", "%OVERB", "OUTPUT"});
    for (int y : raw) expected += arbelune::mystat_record({300, 4, 10, 15, double(y)});
    // One closing byte follows the last record.
    expected += '\x82';
    EXPECT_EQ(hex(file_bytes("CHART.SYS")), hex(expected));
    // The same words are looked for at the same place in both colors, 4 and 7; the checks do not
    // tell which came first.
    EXPECT_TRUE(drew(r, 407, 63, 4, "PRESS ANY KEY TO STOP"));
    EXPECT_TRUE(drew(r, 407, 63, 7, "PRESS ANY KEY TO STOP"));
}

TEST(ArbeluneFlights, AnExistingFileIsWrittenOverOnlyWhenTheUserSaysYes) {
    ScratchFolder folder;
    const std::string header =
        field12("$TRAIN") + field12("# JETS") + field12("#EMPLY") + field12("%OVERB") + field12("output") + "\n";
    for (bool yes : {false, true}) {
        // Written anew in each round, because the round that answers yes replaces the contents.
        kalvemont_test::write_file("OLD.TXT", "keep\n");
        const RunResult r = run(std::string(kSimulation1) + choose_file(1, "old") + kSingle + "<wait 10>" +
                                (yes ? "<Enter>" : "<Right><Enter>") + "<wait 600><Enter><wait 10>" +
                                (yes ? "<Enter><wait 600>" : "<wait 600>"));
        EXPECT_TRUE(drew(r, 360, 120, 14, "THE FILE YOU SELECTED ALREADY EXISTS"));
        EXPECT_TRUE(drew(r, 360, 135, 14, "DO YOU WANT TO OVERWRITE THIS FILE"));
        EXPECT_TRUE(drew(r, 258, 177, 14, "YES"));
        EXPECT_TRUE(drew(r, 462, 177, 14, "NO"));
        // Answering NO refuses only the file: the flight itself still takes place, so both rounds
        // show two flights.
        EXPECT_EQ(texts_at(r, 340, 325, 14).size(), 2u);
        const std::vector<int> flights = model_flights(2, 0, 0, true);
        if (yes) {
            // Asked again for the second run, and written over again with that run alone.
            EXPECT_EQ(texts_at(r, 360, 120, 14).size(), 2u);
            // Only flights[1] is in the file. The second run starts it afresh, heading included,
            // rather than adding a line to the first run's.
            EXPECT_EQ(file_bytes("OLD.TXT"), header + field12("250") + field12("4") + field12("15") + field12("15") +
                                                 field12(g5(flights[1])) + "\n");
        } else {
            // The output is off from then on: no second question, the file untouched.
            EXPECT_EQ(texts_at(r, 360, 120, 14).size(), 1u);
            EXPECT_EQ(file_bytes("OLD.TXT"), "keep\n");
        }
    }
}

// Choosing a file name alone creates nothing. In both cases one flight is shown, which proves that
// the missing file is not due to a run that never started.
TEST(ArbeluneFlights, NoFileIsWrittenAfterTheViewDialogOrForTheWorkbench) {
    ScratchFolder folder;
    const RunResult view = run(std::string(kSimulation1) + choose_file(1, "a") +
                               "<S-Tab><Enter><wait 10><Esc><wait 10>" + "<Left><Enter><wait 600>");
    EXPECT_EQ(texts_at(view, 340, 325, 14).size(), 1u);
    EXPECT_FALSE(pcsim::file_exists("A.TXT"));

    const RunResult vantor =
        run(std::string(kSimulation1) + choose_file(3, "exp") + "<wait 10><Enter><wait 10>" + kSingle + "<wait 600>");
    EXPECT_TRUE(drew(vantor, 360, 120, 14, "YOU CAN NOT SEND LINEAR DATA TO VANTOR."));
    EXPECT_TRUE(drew(vantor, 360, 135, 14, "PRESS 'CHANGE SCREEN' BUTTON AND SELECT"));
    EXPECT_TRUE(drew(vantor, 360, 150, 14, "'DOE SCREEN' FOR VANTOR COMPATIBILITY"));
    EXPECT_TRUE(drew(vantor, 360, 172, 14, "OK"));
    // The label must stay without a name, since the refused file is not kept as the output.
    for (const std::string& label : texts_at(vantor, 325, 455, 14)) EXPECT_EQ(label, "OPEN DATA FILE: ");
    EXPECT_EQ(texts_at(vantor, 340, 325, 14).size(), 1u);
    EXPECT_FALSE(pcsim::file_exists("EXP.DES"));
}

// A file saved on the DOE screen is not written over by the flights of a simulation chosen
// afresh in the menu.
TEST(ArbeluneFlights, ASimulationChosenAgainStartsWithoutOutput) {
    ScratchFolder folder;
    // Saves a sixteen-run experiment, goes back to the menu, picks the same simulation and flies
    // once. Had the output choice survived, that flight would have asked about EXP.TXT.
    const RunResult r =
        run(std::string(kSimulation1) + kToDoe + "<Right><Right><Enter><wait 10><Tab><Tab>" + choose_file(1, "exp") +
            "<Esc><wait 10><Enter><wait 10>" + kSimulation1 + kSingle + "<wait 600>");
    const std::string saved = file_bytes("EXP.TXT");
    // One heading line and sixteen runs.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 17);
    EXPECT_EQ(texts_at(r, 340, 325, 14).size(), 1u);
    EXPECT_FALSE(r.trace_has("THE FILE YOU SELECTED ALREADY EXISTS"));
    EXPECT_EQ(saved.substr(0, 12), "$TRAIN      ");  // the experiment, not a flight file
}

}  // namespace
