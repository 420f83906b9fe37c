// The keyboard focus of the simulation screen and the dialogs, the mouse, and the file
// dialog's name editor.
#include <gtest/gtest.h>

#include "arbelune_runs.h"

namespace {

using namespace arbelune_test;
using kalvemont_test::RunResult;
using kalvemont_test::ScratchFolder;

// What Enter does on the button the focus reached.
enum class Effect {
    TrainingDown,
    TrainingUp,
    EmployeesUp,
    OverbookedDown,
    OverbookedUp,
    Continuous,
    Single,
    ViewDialog,
    FileDialog,
    ExitDialog
};

bool shows(const RunResult& r, Effect effect) {
    switch (effect) {
        case Effect::TrainingDown: return drew(r, 85, 91, 14, "245");
        case Effect::TrainingUp: return drew(r, 85, 91, 14, "255");
        case Effect::EmployeesUp: return drew(r, 85, 281, 14, "16");
        case Effect::OverbookedDown: return drew(r, 85, 376, 14, "10");
        case Effect::OverbookedUp: return drew(r, 85, 376, 14, "20");
        case Effect::Continuous: return drew(r, 340, 325, 14, "2");
        case Effect::Single: return drew(r, 340, 325, 14, "1") && !drew(r, 340, 325, 14, "2");
        case Effect::ViewDialog: return r.trace_has("WHAT VIEW WOULD YOU LIKE TO CHANGE TO?");
        case Effect::FileDialog: return r.trace_has("FILE NAME");
        case Effect::ExitDialog: return r.trace_has("DO YOU WANT TO EXIT THIS SIMULATOR");
    }
    return false;
}

TEST(ArbeluneWidgets, SimulationScreenFocusMovesByTheTable) {
    const struct {
        const char* keys;  // from the file button, which has the focus
        Effect effect;
    } cases[] = {
        {"", Effect::FileDialog},
        {"<Up>", Effect::OverbookedUp},  // 19 Up: the last "+"
        {"<Left>", Effect::OverbookedUp},
        {"<Right>", Effect::ExitDialog},
        {"<Down>", Effect::Continuous},
        {"<Tab>", Effect::ExitDialog},
        {"<Tab><Tab>", Effect::TrainingDown},  // after EXIT comes the first "-"
        {"<Tab><Tab><S-Tab>", Effect::ExitDialog},
        {"<S-Tab>", Effect::ViewDialog},
        {"<Down><S-Tab>", Effect::OverbookedUp},  // before 16 the last "+"
        {"<Up><Tab>", Effect::Continuous},
        {"<Down><Down>", Effect::TrainingUp},
        {"<Down><Left>", Effect::TrainingUp},
        {"<Down><Up>", Effect::FileDialog},
        {"<Down><Right>", Effect::Single},
        {"<Down><Right><Up>", Effect::FileDialog},
        {"<Down><Right><Down>", Effect::FileDialog},
        {"<Down><Right><Left>", Effect::Continuous},
        {"<Down><Right><Right><Up>", Effect::ExitDialog},
        {"<Down><Right><Right><Left>", Effect::Single},
        {"<Down><Right><Right><Right>", Effect::ViewDialog},  // stays
        {"<Tab><Up>", Effect::ViewDialog},
        {"<Tab><Down>", Effect::ViewDialog},
        {"<Tab><Left>", Effect::FileDialog},
        {"<Tab><Right>", Effect::ExitDialog},  // stays
        {"<Up><Up>", Effect::EmployeesUp},     // a row up
        {"<Up><Left>", Effect::OverbookedDown},
        {"<Up><Left><Left>", Effect::OverbookedUp},
        {"<Up><Left><Right>", Effect::OverbookedUp},
        {"<Up><Down>", Effect::FileDialog},            // below the last row
        {"<Up><Right>", Effect::FileDialog},           // Right from the last "+"
        {"<Up><Up><Up><Up><Up>", Effect::Continuous},  // above the first row
        {"<Down><Down><Right>", Effect::Continuous},   // Right from the first "+"
        {"<Down><Down><Left>", Effect::TrainingDown},
    };
    for (const auto& c : cases) {
        const RunResult r = run(std::string(kSimulation1) + c.keys + "<Enter><wait 600>x<wait 10>");
        EXPECT_TRUE(shows(r, c.effect)) << c.keys;
    }
}

TEST(ArbeluneWidgets, DialogsMoveTheirFocusAndCheckDialogsTheOtherWayAcross) {
    // View dialog: Down and Right go on, Up and Left back, round at both ends.
    const struct {
        const char* keys;
        const char* shown;
    } views[] = {{"<Down>", "FLIGHT #"},       {"<Right><Right>", "CHOOSE WHAT TYPE"}, {"<Up>", "CHOOSE WHAT TYPE"},
                 {"<Left><Left>", "FLIGHT #"}, {"<Tab><Tab><Tab>", "X CHART"},         {"<S-Tab>", "CHOOSE WHAT TYPE"}};
    for (const auto& v : views) {
        const RunResult r = run(std::string(kSimulation1) + "<S-Tab><Enter><wait 10>" + v.keys + "<Enter><wait 10>");
        EXPECT_TRUE(r.trace_has(v.shown)) << v.keys;
    }
    // The factor choice starts on DONE: Left goes to the first factor, Right to the last.
    const std::string choose = std::string(kSimulation1) + kToDoe + "<Right><Enter><wait 10>";
    EXPECT_TRUE(drew(run(choose + "<Left><Enter>"), 206, 197, 4, "$ ON TRAINING"));
    EXPECT_TRUE(drew(run(choose + "<Right><Enter>"), 370, 226, 4, "% OVERBOOKED"));
    EXPECT_TRUE(drew(run(choose + "<Up><Enter>"), 370, 226, 4, "% OVERBOOKED"));
    // A factor turned on and off again.
    const RunResult off = run(choose + "<Down><Enter><Enter>");
    EXPECT_EQ(texts_at(off, 205, 196, 14).size(), 3u);
    EXPECT_EQ(texts_at(off, 206, 197, 4).size(), 1u);
    // The DOE screen: Up and Right go on.
    EXPECT_TRUE(run(choose + "<Tab><Enter><Tab><Enter><Tab><Enter><Tab><Tab><Enter><wait 10><Up><Enter><wait 10>")
                    .trace_has("WHICH AREA WOULD YOU LIKE "));
    EXPECT_TRUE(run(choose + "<Tab><Enter><Tab><Enter><Tab><Enter><Tab><Tab><Enter><wait 10><Down><Enter><wait 10>")
                    .trace_has("WHAT VIEW WOULD YOU LIKE TO CHANGE TO?"));
}

TEST(ArbeluneWidgets, ASliderAtItsEndStaysThere) {
    std::string keys = std::string(kSimulation1) + "<Down><Down>";
    for (int i = 0; i < 22; ++i) keys += "<Enter>";
    const RunResult r = run(keys);
    const std::vector<std::string> shown = texts_at(r, 85, 91, 14);
    ASSERT_EQ(shown.size(), 23u);
    EXPECT_EQ(shown[20], "300");
    EXPECT_EQ(shown[21], "300");
    EXPECT_EQ(shown[22], "300");
    EXPECT_EQ(texts_at(r, 85, 91, 7).back(), "300");  // the same value erased and drawn again
}

TEST(ArbeluneWidgets, FileDialogLayoutAndNameEditor) {
    const RunResult r = run(std::string(kSimulation1) + "<Enter><wait 10><S-Tab>ab.c<Enter><wait 10>");
    for (const auto& [y, label] :
         std::vector<std::pair<int, std::string>>{{75, "NO OUTPUT"}, {100, "ASCII"}, {125, "MYSTAT"}, {150, "VANTOR"}})
        EXPECT_TRUE(drew(r, 95, y, 14, label)) << label;
    EXPECT_TRUE(drew(r, 200, 85, 14, "FILE NAME"));
    EXPECT_TRUE(drew(r, 200, 85, 2, "FILE NAME"));  // focused
    EXPECT_TRUE(drew(r, 232, 142, 14, "OK"));
    EXPECT_TRUE(drew(r, 317, 142, 14, "CANCEL"));
    EXPECT_EQ(texts_at(r, 210, 105, 14).back(), "ABC");
    // "NO OUTPUT" is selected: its mark filled in the text colour.
    const kalvemont_test::Image& s = r.screen;
    EXPECT_EQ(s.at(82, 75), 14);
    EXPECT_EQ(s.at(82, 100), 15);
    EXPECT_EQ(s.at(77, 100), 14);

    const struct {
        const char* typed;
        const char* name;
    } cases[] = {{"ab.c", "ABC"},     {"abcdefghi", "ABCDEFGH"}, {"r u/n:1", "RUN1"},
                 {"abc<BS>d", "ABD"}, {"x<Esc>", "ABC"},         {"k<Left>", "KK"}};
    for (const auto& c : cases) {
        // A first name, then the case typed over it.
        const RunResult e = run(std::string(kSimulation1) + "<Enter><wait 10><S-Tab>abc<Enter><S-Tab>" + c.typed +
                                "<Enter><wait 10><Enter><wait 10>");
        EXPECT_TRUE(drew(e, 325, 455, 14, std::string("OPEN DATA FILE: ") + c.name)) << c.typed;
    }
}

TEST(ArbeluneWidgets, FileDialogResultsOnTheFileButton) {
    EXPECT_TRUE(
        drew(run(std::string(kSimulation1) + choose_file(2, "run1")), 325, 455, 14, "OPEN DATA FILE: RUN1.SYS"));
    EXPECT_TRUE(drew(run(std::string(kSimulation1) + choose_file(1, "")), 325, 455, 14, "OPEN DATA FILE: .TXT"));
    // Cancelled: nothing changes.
    const RunResult cancel = run(std::string(kSimulation1) + "<Enter><wait 10><S-Tab>abc<Enter><Tab><Enter><wait 10>");
    EXPECT_EQ(texts_at(cancel, 325, 455, 14), (std::vector<std::string>{"OPEN DATA FILE: "}));
    const RunResult esc = run(std::string(kSimulation1) + "<Enter><wait 10><Esc><wait 10>");
    EXPECT_EQ(texts_at(esc, 325, 455, 14), (std::vector<std::string>{"OPEN DATA FILE: "}));
}

TEST(ArbeluneWidgets, AFileNameWithoutANameCannotBeCreated) {
    ScratchFolder folder;
    const RunResult r =
        run(std::string(kSimulation1) + choose_file(1, "") + "<Down><Right><Enter><wait 10><Enter><wait 600>");
    EXPECT_TRUE(drew(r, 360, 120, 14, "CANNOT CREATE OUTPUT FILE"));
    EXPECT_TRUE(drew(r, 360, 135, 14, "CHANGE FILE NAME AND TRY AGAIN"));
    EXPECT_TRUE(drew(r, 360, 177, 14, "OK"));
    EXPECT_FALSE(pcsim::file_exists(".TXT"));
    EXPECT_EQ(texts_at(r, 340, 325, 14).size(), 1u);  // the flight is flown all the same
}

TEST(ArbeluneWidgets, MouseClicksActOnButtons) {
    // The selection menu and "Single Output".
    const RunResult r = run("<wait 10><click 467 189><wait 10><click 405 30><wait 600>", true);
    EXPECT_TRUE(r.trace_has("FLIGHT #"));
    EXPECT_EQ(texts_at(r, 340, 325, 14), (std::vector<std::string>{"1"}));
    // A click beside every button does nothing, nor one on the corner where unused slots sit.
    const RunResult none = run("<wait 10><click 467 189><wait 10><click 100 440><click 1 1><click 2 2><wait 10>", true);
    EXPECT_EQ(none.status, 3);
    EXPECT_EQ(texts_at(none, 85, 91, 14).size(), 1u);
    EXPECT_FALSE(none.trace_has("FILE NAME"));
}

TEST(ArbeluneWidgets, AHeldPressClicksWhereItIsLetGo) {
    const RunResult r =
        run(std::string(kSimulation1) + "<press 405 30><wait 200><release 250 30><wait 1000><Esc><wait 10>", true);
    EXPECT_EQ(texts_at(r, 340, 325, 14), (std::vector<std::string>{"1", "2", "3"}));  // a continuous run
}

TEST(ArbeluneWidgets, MouseInTheFileDialog) {
    ScratchFolder folder;
    // MYSTAT clicked: the focus goes to the name; a name typed; OK clicked.
    const RunResult r = run(std::string(kSimulation1) +
                                "<Enter><wait 10><click 150 125><wait 10>run1<Enter><wait 10><click 232 142><wait 10>",
                            true);
    EXPECT_TRUE(drew(r, 200, 85, 2, "FILE NAME"));
    EXPECT_TRUE(drew(r, 325, 455, 14, "OPEN DATA FILE: RUN1.SYS"));
    // "NO OUTPUT" clicked leads to OK; a click in the name field focuses it; CANCEL clicked.
    const RunResult no =
        run(std::string(kSimulation1) + "<Enter><wait 10><click 150 125><click 80 75><wait 10><Enter><wait 10>", true);
    EXPECT_TRUE(drew(no, 325, 455, 14, "OPEN DATA FILE: "));
    EXPECT_EQ(texts_at(no, 325, 455, 14).size(), 2u);
    const RunResult cancel =
        run(std::string(kSimulation1) +
                "<Enter><wait 10><click 250 100><wait 10>xy<Enter><wait 10><click 300 140><wait 10>",
            true);
    EXPECT_EQ(texts_at(cancel, 325, 455, 14).size(), 1u);
    EXPECT_EQ(texts_at(cancel, 210, 105, 14).back(), "XY");
}

}  // namespace
