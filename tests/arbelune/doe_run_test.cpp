// The DOE screen: its set-up questions, the matrix with its responses, redefining it, and
// saving the experiment.
#include <gtest/gtest.h>

#include "arbelune_runs.h"
#include "doe/doe_screen.h"
#include "formats/real48.h"
#include "model/factor_table.h"
#include "model/factorial_design.h"
#include "model/process_model.h"
#include "output/file_fields.h"
#include "pcsim/random.h"

namespace {

using namespace arbelune_test;
using namespace arbelune;
using kalvemont_test::RunResult;
using kalvemont_test::ScratchFolder;

// Leads from the start of the program to the first question of the DOE screen, where the focus is
// on "4 RUN"; the kPick strings below go on from there.
const std::string kDoe = std::string(kSimulation1) + kToDoe;
const std::string kPick16 = "<Right><Right><Enter><wait 10>";
// Eight runs; the first three factors (or all four) chosen.
const std::string kPick8Full = "<Right><Enter><wait 10><Tab><Enter><Tab><Enter><Tab><Enter><Tab><Tab><Enter><wait 10>";
// The factor question opens with the focus on DONE, so each Tab and Enter takes the next factor
// and the fifth Tab comes round to DONE.
const std::string kPick8Half =
    "<Right><Enter><wait 10><Tab><Enter><Tab><Enter><Tab><Enter><Tab><Enter><Tab><Enter><wait 10>";
// Four runs studying jets and employees.
const std::string kPick4 = "<Enter><wait 10><Tab><Tab><Enter><Tab><Enter><Tab><Tab><Enter><wait 10>";

// Uses are given in the order training, jets, employees, overbooking, and the entries not given
// stay 0. At most eight fit the array.
std::array<int16_t, 8> usage_of(std::initializer_list<int16_t> uses) {
    std::array<int16_t, 8> usage{};
    std::copy(uses.begin(), uses.end(), usage.begin());
    return usage;
}

// The cells the screen should show: cells[r][j], drawn after `skip` earlier noise draws.
// `constant` is the coded value of every constant factor.
std::vector<std::vector<std::string>> model_cells(int type, std::array<int16_t, 8> usage, int replications,
                                                  int skip = 0, std::array<float, 8> constant = {-1, -1, -1, -1}) {
    // The expected values come from the same design and flight model the program uses, so what is
    // tested is the way the screen feeds them: the settings, the order of the runs and the noise.
    const FactorialDesign d = build_design(type, usage, 4);
    simulation_number = 0;
    // The same seed as the default of run(). It has to be set before the skipped draws, since each
    // fill of the screen takes up the noise where the last one stopped.
    pcsim::srand15(1);
    for (int i = 0; i < skip; ++i) uniform_noise();
    std::vector<std::vector<std::string>> cells(replications);
    // One replication is completed over all runs before the next begins. Each cell uses one noise
    // draw, so swapping the loops would give the cells other noise.
    for (int r = 0; r < replications; ++r)
        for (int j = 0; j < d.runs; ++j) {
            std::array<float, 8> s{};
            for (int k = 0; k < 4; ++k) {
                // Column k of the design belongs to factor column_order[k], while the model wants
                // its arguments in factor order. With usage 0, 1, 1, 0 the jets are the first
                // column but still the second argument.
                const int f = d.column_order[k];
                s[f] = usage[f] == kConstant ? constant[f] : (d.levels[k][j] > 0 ? 1.0f : -1.0f);
            }
            // Responses below zero are shown as zero.
            const float y = std::max(0.0f, simulate_flight(s[0], s[1], s[2], s[3]));
            cells[r].push_back(matrix_cell_text(y));
        }
    return cells;
}

// The cells shown in the response area starting at x, for one fill (the last ones drawn).
std::vector<std::vector<std::string>> shown_cells(const RunResult& r, int area_x, int replications, int runs) {
    std::vector<std::vector<std::string>> cells(replications);
    for (int n = 0; n < replications; ++n)
        for (int j = 0; j < runs; ++j) {
            // Replications are 56 pixels apart and runs 20. A refill draws at the same points
            // again, so the last text is the one on the screen.
            const std::vector<std::string> texts = texts_at(r, area_x + 56 * n, 90 + 20 * j, 14);
            // A cell never drawn becomes an empty string and shows up as a difference in the
            // comparison.
            cells[n].push_back(texts.empty() ? "" : texts.back());
        }
    return cells;
}

TEST(ArbeluneDoe, SixteenRunsStudyAllFourFactorsWithoutAsking) {
    const RunResult r = run(kDoe + kPick16);
    EXPECT_TRUE(drew(r, 360, 120, 14, "CHOOSE WHAT TYPE OF FACTORIAL MATRIX"));
    EXPECT_TRUE(drew(r, 360, 135, 14, "YOU WISH TO CREATE"));
    EXPECT_TRUE(drew(r, 258, 177, 14, "4 RUN"));
    EXPECT_TRUE(drew(r, 462, 177, 14, "8 RUN"));
    EXPECT_TRUE(drew(r, 258, 209, 14, "16 RUN"));
    EXPECT_TRUE(drew(r, 462, 209, 14, "PREVIOUS WINDOW"));
    // Sixteen runs have room for all four factors, so there is nothing to choose.
    EXPECT_FALSE(r.trace_has("SELECT THE FACTORS"));
    EXPECT_TRUE(drew(r, 5, 5, 14, "A=$TRAIN (LOW = 200,HIGH = 300)"));
    EXPECT_TRUE(drew(r, 5, 20, 14, "B=# JETS (LOW = 3,HIGH = 5)"));
    EXPECT_TRUE(drew(r, 5, 35, 14, "C=#EMPLY (LOW = 10,HIGH = 20)"));
    EXPECT_TRUE(drew(r, 5, 50, 14, "D=%OVERB (LOW = 0,HIGH = 25)"));
    EXPECT_TRUE(drew(r, 15, 70, 14, "RUN"));
    // Runs stand 20 pixels apart from 90 on: the sixteenth is at 90 + 15 * 20 = 390.
    EXPECT_TRUE(drew(r, 15, 390, 14, "16"));
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(drew(r, 39 + 16 * k, 70, 14, std::string(1, char('A' + k))));
    // The four columns are at 39, 55, 71 and 87; a fifth would be at 103.
    EXPECT_TRUE(texts_at(r, 103, 70, 14).empty());
    EXPECT_TRUE(drew(r, 53, 455, 14, "CHANGE VIEW"));
    EXPECT_TRUE(drew(r, 160, 455, 14, "FILL MATRIX"));
    EXPECT_TRUE(drew(r, 265, 455, 14, "REDEFINE"));
    EXPECT_TRUE(drew(r, 448, 455, 14, "SAVE DATA"));
    EXPECT_TRUE(drew(r, 605, 455, 14, "EXIT"));
    // Three replications in the area beyond the last column.
    EXPECT_TRUE(drew(r, 119, 70, 14, "y1"));
    EXPECT_TRUE(drew(r, 231, 70, 14, "y3"));
    // The quotes are part of the search, so only a text that is exactly y4 would be found.
    EXPECT_FALSE(r.trace_has("\"y4\""));
    EXPECT_EQ(shown_cells(r, 119, 3, 16), model_cells(kSixteenRuns, usage_of({1, 1, 1, 1}), 3));
}

TEST(ArbeluneDoe, EightRunsWithFourFactorsAliasTheFourth) {
    const RunResult r = run(kDoe + kPick8Half);
    EXPECT_TRUE(drew(r, 325, 140, 14, "SELECT THE FACTORS YOU WISH TO INVESTIGATE"));
    EXPECT_TRUE(drew(r, 325, 155, 14, "PICK 3 FOR A FULL FACTORIAL DESIGN "));
    EXPECT_TRUE(drew(r, 325, 170, 14, "PICK 4 FOR A HALF FACTORIAL DESIGN "));
    EXPECT_TRUE(drew(r, 5, 50, 14, "D=%OVERB (Aliased LOW = 0,HIGH = 25)"));
    // Column D is read run by run. Its sign is the product of the other three: all low gives a
    // minus, one high and two low a plus. at(0) fails the test when a sign was not drawn.
    std::string d;
    for (int j = 0; j < 8; ++j) d += texts_at(r, 87, 90 + 20 * j, 14).at(0);
    EXPECT_EQ(d, "-++-+--+");  // A x B x C
    EXPECT_TRUE(drew(r, 119, 70, 14, "y1"));
    EXPECT_TRUE(drew(r, 119 + 4 * 56, 70, 14, "y5"));
    // The 2 marks the factor that is aliased instead of having a free column of its own.
    EXPECT_EQ(shown_cells(r, 119, 5, 8), model_cells(kEightRuns, usage_of({1, 1, 1, 2}), 5));
}

TEST(ArbeluneDoe, FourRunsTakeExactlyTwoFactorsAndHoldTheOthersAtTheirLow) {
    // One factor and DONE: refused with a beep; a third factor is not taken.
    const RunResult r = run(kDoe + "<Enter><wait 10><Tab><Tab><Enter><Tab><Tab><Tab><Enter>" +
                            "<Tab><Tab><Tab><Enter><Tab><Enter><Tab><Enter><wait 10>");
    EXPECT_TRUE(drew(r, 325, 155, 14, "PICK 2 FOR A FULL FACTORIAL DESIGN "));
    EXPECT_FALSE(r.trace_has("HALF"));
    // A single tone in the whole run: DONE with one factor beeps, while the attempt at a third
    // factor makes no sound.
    EXPECT_EQ(r.trace_lines("tone ").size(), 1u);
    EXPECT_TRUE(r.trace_has("tone 200 100"));
    EXPECT_FALSE(drew(r, 370, 226, 4, "% OVERBOOKED"));
    // The factors studied get the first letters and the constant ones follow, so training,
    // otherwise A, becomes C here.
    EXPECT_TRUE(drew(r, 5, 5, 14, "A=# JETS (LOW = 3,HIGH = 5)"));
    EXPECT_TRUE(drew(r, 5, 20, 14, "B=#EMPLY (LOW = 10,HIGH = 20)"));
    EXPECT_TRUE(drew(r, 5, 35, 14, "C=$TRAIN (Constant = 200)"));
    EXPECT_TRUE(drew(r, 5, 50, 14, "D=%OVERB (Constant = 0)"));
    EXPECT_TRUE(texts_at(r, 71, 70, 14).empty());  // two matrix columns only
    EXPECT_TRUE(drew(r, 87 + 8 * 56, 70, 14, "y9"));
    // Nine replications of four runs, 36 noise draws in all. Training and overbooking are constant
    // and keep their coded value of -1.
    EXPECT_EQ(shown_cells(r, 87, 9, 4), model_cells(kFourRuns, usage_of({0, 1, 1, 0}), 9));
}

TEST(ArbeluneDoe, GoingBackFromTheFirstQuestionShowsTheAnimation) {
    // Escape and the "PREVIOUS WINDOW" button, three Tabs on from "4 RUN", must do the same.
    for (const char* back : {"<Esc><wait 10>", "<Tab><Tab><Tab><Enter><wait 10>"}) {
        const RunResult r = run(kDoe + back);
        // Drawn once when the simulation opened and once more on the return to it.
        EXPECT_EQ(r.trace_lines("text 270 325 14 \"FLIGHT #\"").size(), 2u) << back;
        EXPECT_FALSE(drew(r, 15, 70, 14, "RUN")) << back;
    }
}

TEST(ArbeluneDoe, TheDoeScreenChosenAgainStartsItsSetUpAnew) {
    const RunResult r = run(kDoe + kPick16 + "<Down><Enter><wait 10><Right><Right><Enter><wait 10>");
    // The question appears a second time, so the matrix made before is not simply shown again.
    EXPECT_EQ(r.trace_lines("text 360 120 14 \"CHOOSE WHAT TYPE OF FACTORIAL MATRIX\"").size(), 2u);
    // Exit from the DOE screen leads back to the selection menu.
    const RunResult out = run(kDoe + kPick16 + "<Esc><wait 10><Enter><wait 10>");
    EXPECT_TRUE(drew(out, 320, 120, 14, "DO YOU WANT TO EXIT THIS SIMULATOR"));
    EXPECT_EQ(out.trace_lines("text 355 150 14").size(), 2u);
}

TEST(ArbeluneDoe, AConstantValueSetIsUsedForEveryRun) {
    // After a fill the focus is on "FILL MATRIX", one Tab before "REDEFINE". The next two Enters
    // take the control values and then training; the second line raises the value twice and
    // confirms it.
    const RunResult r = run(kDoe + kPick4 + "<Tab><Enter><wait 10><Enter><wait 10><Enter><wait 10>" +
                            "<Tab><Tab><Tab><Enter><Enter><Tab><Enter><wait 10>");
    EXPECT_TRUE(drew(r, 360, 120, 14, "WHICH AREA WOULD YOU LIKE "));
    EXPECT_TRUE(drew(r, 360, 135, 14, "TO REDEFINE"));
    EXPECT_TRUE(drew(r, 360, 120, 14, "WHICH CONTROL DO YOU WANT TO REDEFINE"));
    EXPECT_TRUE(drew(r, 300, 115, 1, "SET CONSTANT VALUE"));
    EXPECT_TRUE(drew(r, 300, 155, 14, "$ ON TRAINING"));
    // Two presses in steps of 5, with the value drawn again after each one.
    EXPECT_EQ(texts_at(r, 300, 176, 14), (std::vector<std::string>{"200", "205", "210"}));
    EXPECT_TRUE(drew(r, 5, 35, 14, "C=$TRAIN (Constant = 210)"));
    // The first fill used 9 * 4 = 36 draws, which are skipped here. Training at 210 in the range
    // 200 to 300 is coded (210 - 250) / 50 = -0.8.
    EXPECT_EQ(shown_cells(r, 87, 9, 4), model_cells(kFourRuns, usage_of({0, 1, 1, 0}), 9, 36, {-0.8f, -1, -1, -1}));
}

// "MATRIX DESIGN" built anew forgets the control values and the replications chosen; going
// back from its first question keeps them and draws nothing new.
TEST(ArbeluneDoe, AMatrixDesignedAgainStartsFromTheFullRanges) {
    // Training held at 210, then two replications chosen (shown at the next fill).
    const std::string changed = kDoe + kPick4 + "<Tab><Enter><wait 10><Enter><wait 10><Enter><wait 10>" +
                                "<Tab><Tab><Tab><Enter><Enter><Tab><Enter><wait 10>" +
                                "<Enter><wait 10><Down><Down><Enter><wait 10><Right><Enter><wait 10>";
    // Starts with the focus still on "REDEFINE", where the changes before it left it.
    const std::string matrix_design = "<Enter><wait 10><Right><Enter><wait 10>";

    const RunResult again = run(changed + matrix_design + kPick4);
    EXPECT_EQ(again.trace_lines("text 360 120 14 \"CHOOSE WHAT TYPE OF FACTORIAL MATRIX\"").size(), 2u);
    EXPECT_EQ(texts_at(again, 5, 35, 14).back(), "C=$TRAIN (Constant = 200)");
    // The first fill, the one after training was changed and the one for the new design. The two
    // replications chosen in between were never filled.
    EXPECT_EQ(texts_at(again, 87 + 8 * 56, 70, 14).size(), 3u);  // nine replications each fill
    // Two fills of 36 cells went before, so 72 draws are skipped; the constants are back at -1.
    EXPECT_EQ(shown_cells(again, 87, 9, 4), model_cells(kFourRuns, usage_of({0, 1, 1, 0}), 9, 72));

    for (const char* back : {"<Esc><wait 10>", "<Tab><Tab><Tab><Enter><wait 10>"}) {
        // Back from the first question, then "FILL MATRIX": 210 and two replications still hold.
        const RunResult kept = run(changed + matrix_design + back + "<Left><Enter><wait 10>");
        // The line with 210 was drawn when the value was set; neither going back nor the new fill
        // draws it again.
        EXPECT_EQ(kept.trace_lines("text 5 35 14 \"C=$TRAIN (Constant = 210)\"").size(), 1u) << back;
        // The first replication was drawn by all three fills, the ninth only by the two before the
        // count was lowered.
        EXPECT_EQ(texts_at(kept, 87, 70, 14).size(), 3u) << back;
        EXPECT_EQ(texts_at(kept, 87 + 8 * 56, 70, 14).size(), 2u) << back;
        EXPECT_TRUE(drew(kept, 143, 70, 14, "y2")) << back;
        // Two replications over four runs, with training still at -0.8 and the noise going on
        // after 72 draws.
        EXPECT_EQ(shown_cells(kept, 87, 2, 4),
                  model_cells(kFourRuns, usage_of({0, 1, 1, 0}), 2, 72, {-0.8f, -1, -1, -1}))
            << back;
    }
}

TEST(ArbeluneDoe, LowAboveHighIsStoredTheOtherWayRound) {
    // Down picks the jets. The low value is raised twice and the high value lowered once, leaving
    // 5 as low and 4 as high when OK is pressed.
    const RunResult r = run(kDoe + kPick4 + "<Tab><Enter><wait 10><Enter><wait 10><Down><Enter><wait 10>" +
                            "<Tab><Tab><Tab><Enter><Enter><Tab><Enter><Tab><Tab><Enter><wait 10>");
    EXPECT_TRUE(drew(r, 325, 115, 1, "SET THE HIGH AND LOW VALUES"));
    EXPECT_TRUE(drew(r, 325, 135, 1, "LOW VALUE           HIGH VALUE"));
    EXPECT_EQ(texts_at(r, 240, 176, 14), (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_EQ(texts_at(r, 410, 176, 14), (std::vector<std::string>{"5", "4"}));
    // The two values are exchanged, so the range kept runs from 4 to 5.
    EXPECT_TRUE(drew(r, 5, 5, 14, "A=# JETS (LOW = 4,HIGH = 5)"));
    // Cancelled: the settings stay, but the matrix is filled anew.
    const RunResult cancel = run(kDoe + kPick4 + "<Tab><Enter><wait 10><Enter><wait 10><Enter><wait 10><Esc><wait 10>");
    EXPECT_EQ(cancel.trace_lines("text 5 35 14 \"C=$TRAIN (Constant = 200)\"").size(), 2u);
    // The first replication's heading is drawn by the first fill and again after the cancel.
    EXPECT_EQ(texts_at(cancel, 87, 70, 14).size(), 2u);
}

TEST(ArbeluneDoe, TheDesignFileHoldsTheMatrixAsShown) {
    ScratchFolder folder;
    // The second save follows directly: the focus is back on "SAVE DATA" after the first one.
    const RunResult r = run(kDoe + kPick8Full + "<Tab><Tab>" + choose_file(3, "exp") + choose_file(3, "exp2"));
    const std::string bytes = file_bytes("EXP.DES");
    // The last term is the matrix: eight runs of three settings and five responses, 64 cells of 8
    // bytes. The other terms are the parts in front of it.
    ASSERT_EQ(bytes.size(), 17u + 26 + 7 + 44 + 7 + 15 * 11 + 64 * 8);
    EXPECT_EQ(hex(bytes.substr(0, 17)), "FF FE FD FC FB 01 00 00 08 03 02 01 02 03 07 03 01");
    EXPECT_EQ(file_bytes("EXP2.DES"), bytes);  // the same design saved twice
    // The responses decode to what the matrix shows.
    const size_t cells = bytes.size() - 64 * 8;
    const std::vector<std::vector<std::string>> shown = shown_cells(r, 103, 5, 8);
    for (int j = 0; j < 8; ++j)
        for (int n = 0; n < 5; ++n) {
            // Cells are stored run by run, and the three settings come before the responses:
            // replication 2 of run 1 is cell 4, counted from 0.
            const size_t at = cells + (j * 8 + 3 + n) * 8;
            EXPECT_EQ(int(bytes[at]), j + 1);
            // Responses are numbered from 8, after the seven columns of an eight-run design.
            EXPECT_EQ(int(bytes[at + 1]), 8 + n);
            // The value is a six-byte Real48 behind the two number bytes of the cell.
            const double y = formats::decode_real48(reinterpret_cast<const uint8_t*>(bytes.data() + at + 2));
            // Compared as matrix text, because the screen shows the response only in that form
            // while the file holds the number.
            EXPECT_EQ(matrix_cell_text(static_cast<float>(y)), shown[n][j]) << j << " " << n;
        }
}

// The new count shows at the next fill; until then a saved file holds the replications
// the screen shows.
TEST(ArbeluneDoe, ReplicationsChangedShowAtTheNextFill) {
    ScratchFolder folder;
    std::string keys = kDoe + kPick8Full + "<Tab><Enter><wait 10><Down><Down><Enter><wait 10>";
    // Eight Downs lead from "1 REPLICATION" to "9 REPLICATIONS".
    for (int i = 0; i < 8; ++i) keys += "<Down>";
    // The first save comes before the fill and the second after it; the two Lefts go from "SAVE
    // DATA" back to "FILL MATRIX".
    keys += "<Enter><wait 10><Tab>" + choose_file(1, "reps") + "<Left><Left><Enter><wait 10><Tab><Tab>" +
            choose_file(1, "reps9");
    const RunResult r = run(keys);
    EXPECT_TRUE(drew(r, 320, 120, 14, "HOW MANY REPLICATIONS DO YOU WANT?"));
    EXPECT_TRUE(drew(r, 248, 157, 14, "1 REPLICATION"));
    EXPECT_TRUE(drew(r, 392, 157, 14, "2 REPLICATIONS"));
    EXPECT_TRUE(drew(r, 320, 285, 14, "9 REPLICATIONS"));
    EXPECT_TRUE(drew(r, 103 + 8 * 56, 70, 14, "y9"));
    const auto header = [](int replications) {
        std::string text = field12("$TRAIN") + field12("# JETS") + field12("#EMPLY");
        for (int n = 1; n <= replications; ++n) text += field12("Y" + std::to_string(n));
        return text + "\r\n";
    };
    const std::string five = file_bytes("REPS.TXT"), nine = file_bytes("REPS9.TXT");
    // Nine is already chosen when this file is saved, but the matrix on the screen still has five.
    EXPECT_EQ(five.substr(0, five.find('\n') + 1), header(5));
    EXPECT_EQ(nine.substr(0, nine.find('\n') + 1), header(9));
    // One heading line and eight runs.
    EXPECT_EQ(std::count(nine.begin(), nine.end(), '\n'), 9);
    // The first run of the second fill: all factors low, then its nine responses.
    const std::vector<std::vector<std::string>> shown = shown_cells(r, 103, 9, 8);
    // Twelve fields of twelve characters: three settings, then nine responses, so the responses
    // start at character 36.
    const std::string first_run = nine.substr(nine.find('\n') + 1, 12 * 12);
    EXPECT_EQ(first_run.substr(0, 36), field12("200") + field12("3") + field12("10"));
    for (int n = 0; n < 9; ++n) {
        // Read back as a number and formatted like the matrix, since the field in the file need
        // not look like the text on the screen.
        const float y = std::strtof(first_run.substr(36 + 12 * n, 12).c_str(), nullptr);
        EXPECT_EQ(matrix_cell_text(y), shown[n][0]) << n;
    }
}

// "SAVE DATA" onto an existing file writes the experiment only when the user says YES.
TEST(ArbeluneDoe, AnExistingFileTakesTheExperimentOnlyAfterYes) {
    ScratchFolder folder;
    const struct {
        // The focus starts on YES, so Enter alone agrees; Right moves to the refusal, and Escape
        // must count as one too.
        const char* answer;
        bool written;
    } cases[] = {{"<Enter>", true}, {"<Right><Enter>", false}, {"<Esc>", false}};
    for (const auto& c : cases) {
        // Written anew for each case, because the first one replaces the file.
        kalvemont_test::write_file("OLD.TXT", "keep\n");
        const RunResult r = run(kDoe + kPick16 + "<Tab><Tab>" + choose_file(1, "old") + c.answer + "<wait 10>");
        EXPECT_TRUE(drew(r, 360, 120, 14, "THE FILE YOU SELECTED ALREADY EXISTS")) << c.answer;
        const std::string bytes = file_bytes("OLD.TXT");
        if (c.written) {
            EXPECT_EQ(bytes.substr(0, 12), field12("$TRAIN")) << c.answer;
            // One heading line and sixteen runs.
            EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 17) << c.answer;
        } else {
            EXPECT_EQ(bytes, "keep\n") << c.answer;
        }
    }
}

TEST(ArbeluneDoe, AHalfFractionSavedForTheWorkbench) {
    ScratchFolder folder;
    const RunResult r = run(kalvemont_test::script_file("arbelune/doe_half_fraction_saved.keys"));
    const std::string bytes = file_bytes("HALF.DES");
    // Offsets of the parts, each counted from the one before, so a wrong length in one of them
    // moves all that follow.
    const size_t names = 17, flags = names + 24, words = flags + 7, cells = words + 44 + 7 + 15 * 11;
    // Eight runs of nine cells, four settings and five responses, at 8 bytes a cell.
    ASSERT_EQ(bytes.size(), cells + 8 * 9 * 8);
    EXPECT_EQ(hex(bytes.substr(0, 17)), "FF FE FD FC FB 01 00 00 08 04 02 01 02 03 07 04 01");
    // The literal is split because D is a hex digit: written in one piece, the escape would take
    // it in and give a single byte 1D.
    EXPECT_EQ(bytes.substr(flags - 3, 3), std::string("\x01"
                                                      "D"
                                                      "\x01",
                                                      3));
    // The ones stand at places 1, 2, 4 and 7, the same columns the cells below are numbered with.
    EXPECT_EQ(hex(bytes.substr(flags, 7)), "01 01 00 01 00 00 01");
    EXPECT_EQ(hex(bytes.substr(words, 4)), "0F 00 00 00");
    EXPECT_EQ(hex(bytes.substr(words + 44, 7)), "71 17 0A 00 00 00 05");
    // Each run: A, B, C and D (= ABC) at their settings, then the five responses shown.
    const std::vector<std::vector<std::string>> shown = shown_cells(r, 119, 5, 8);
    const FactorialDesign d = build_design(kEightRuns, usage_of({1, 1, 1, 2}), 4);
    const float low[4] = {200, 3, 10, 0}, high[4] = {300, 5, 20, 25};
    // A, B and C have columns 1, 2 and 4; D, their product, has column 1 + 2 + 4 = 7.
    const int column[4] = {1, 2, 4, 7};
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 9; ++i) {
            const uint8_t* cell = reinterpret_cast<const uint8_t*>(bytes.data() + cells + (9 * j + i) * 8);
            EXPECT_EQ(cell[0], j + 1);
            const double value = formats::decode_real48(cell + 2);
            if (i < 4) {
                EXPECT_EQ(cell[1], column[i]);
                // Settings are stored in real units, not as -1 and 1. They are whole numbers, so
                // an exact comparison holds.
                EXPECT_EQ(value, d.levels[i][j] > 0 ? high[i] : low[i]) << j << " " << i;
            } else {
                // The first response, i = 4, is column 8.
                EXPECT_EQ(cell[1], 7 + i - 3);
                EXPECT_EQ(matrix_cell_text(static_cast<float>(value)), shown[i - 4][j]) << j << " " << i;
            }
        }
}

}  // namespace
