// Start-up, the title and information screens, the main menu and its submenus.
#include <gtest/gtest.h>

#include "core/state.h"
#include "vantor_run.h"

namespace {

using kalvemont_test::read_png;
using kalvemont_test::RunOptions;
using kalvemont_test::ScratchFolder;
using kalvemont_test::script_file;
using vantor_test::count_text;
using vantor_test::drew_text;
using vantor_test::run_vantor;

TEST(VantorStartup, TitleInformationThenMainMenu) {
    // The folder is made before the run and kept to the end of the test, because title.png is read
    // back from it below.
    ScratchFolder folder;
    const auto r = run_vantor(script_file("vantor/title_to_main_menu.keys"));
    // Status 3 is how a run ends when its keys are used up with the program still going; leaving
    // through the menu gives 0.
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.trace.front(), "mode EGALO");
    EXPECT_TRUE(drew_text(r, 245, 45, 9, "Va"));
    EXPECT_TRUE(drew_text(r, 305, 45, 12, "ntor"));
    EXPECT_TRUE(drew_text(r, 112, 135, 9, "Kalvemont Designs"));
    EXPECT_TRUE(drew_text(r, 20, 20, 15, "For the latest information on this version of Vantor, and for any"));
    EXPECT_TRUE(drew_text(r, 20, 40, 15, "updates to the documentation, please examine the file \"README.DOC\"."));
    EXPECT_TRUE(drew_text(r, 20, 120, 15, "your printer, type: print readme.doc."));
    EXPECT_TRUE(drew_text(r, 20, 160, 15, "Please press any key to continue..."));
    EXPECT_TRUE(drew_text(r, 210, 32, 4, "Select Your Menu Choice:"));
    const char* const items[] = {"1 - Taguchi Designs",
                                 "2 - Full & Fractional Factorials",
                                 "    4,8,9,16, and 27 Runs",
                                 "3 - CCD (Box-Wilson)",
                                 "    2-5 Factors",
                                 "4 - Box-Behnken",
                                 "    3 or 4 Factors",
                                 "5 - Custom Design",
                                 "6 - Previously Saved Experiment",
                                 "7 - Exit Program"};
    // Each y belongs to the item of the same index. An indented second line sits 10 below its
    // choice (59, then 69) and the next choice 14 lower (83), so a new item needs an entry in both
    // tables and a higher loop count.
    const int ys[] = {45, 59, 69, 83, 93, 107, 117, 131, 141, 151};
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(drew_text(r, 200, ys[i], 10, items[i])) << items[i];
    EXPECT_TRUE(drew_text(r, 200, 165, 9, "Enter Your Choice (1-7) : "));
    EXPECT_TRUE(drew_text(r, 414, 165, 10, "_"));

    const auto title = read_png(folder.path() + "/title.png");
    // A missing or wrongly sized picture ends the test here, before its pixels are read.
    ASSERT_EQ(title.width, 640);
    EXPECT_EQ(title.at(0, 0), 7);
    EXPECT_EQ(title.at(1, 100), 7);
    EXPECT_EQ(title.at(2, 100), 4);
    EXPECT_EQ(title.at(636, 100), 4);
    EXPECT_EQ(title.at(320, 66), 10);  // vertical axis
    EXPECT_EQ(title.at(298, 80), 9);   // back face of the cube
    EXPECT_EQ(title.at(250, 86), 10);  // arrow mark at (252, 86)
    // The big letters are checked by amount, not shape: more than 50 pixels of their colour in the
    // area above y 45. The trace shows the call, this shows that it painted something.
    EXPECT_GT(title.count(245, 21, 292, 44, 9), 50);
    EXPECT_GT(title.count(305, 21, 400, 44, 12), 50);

    // The main menu is the last screen of the run, so the result still holds it; the title needed
    // a picture taken on the way.
    const auto& menu = r.screen;
    EXPECT_EQ(menu.at(128, 100), 12);
    EXPECT_EQ(menu.at(129, 100), 12);
    EXPECT_EQ(menu.at(491, 100), 12);
    EXPECT_EQ(menu.at(130, 100), 0);
    // The shadow is nine pixels deep: x 119 to 127 at the left and y 178 to 186 below, with x 118
    // black again.
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(menu.at(128 - i, 100), 4);
        EXPECT_EQ(menu.at(300, 177 + i), 4);
    }
    EXPECT_EQ(menu.at(118, 100), 0);
    EXPECT_EQ(menu.at(408, 160), 10);  // input box
}

// The text dump of a graphics screen holds its words where they are (8 x 8 cells), for a
// script or a screen reader; a cleared screen takes its words along.
TEST(VantorStartup, TheTextDumpHoldsTheWordsOnTheScreen) {
    ScratchFolder folder;
    const auto info = run_vantor("<wait 3000>");  // past the title, on the information screen
    ASSERT_EQ(info.text.size(), 25u);
    // Texts drawn above their y (bottom-justified) at y 20: the cells of rows 12 to 19.
    EXPECT_EQ(info.text[2], "   For the latest information on this version of Vantor, and for any");
    EXPECT_EQ(info.text[4], "   updates to the documentation, please examine the file \"README.DOC\".");
    EXPECT_EQ(info.text[19], "   Please press any key to continue...");

    const auto menu = run_vantor(script_file("vantor/title_to_main_menu.keys"));
    ASSERT_EQ(menu.text.size(), 25u);
    // A text lands in the nearest cell: x 210 / 8 = 26.25 gives 26 spaces, and y 32 covers pixel
    // rows 24 to 31, which is row 3. The first item, at x 200 and y 45, starts at pixel row 37,
    // and 37 / 8 = 4.6 gives row 5.
    EXPECT_EQ(menu.text[3], std::string(26, ' ') + "Select Your Menu Choice:");
    EXPECT_EQ(menu.text[5], std::string(25, ' ') + "1 - Taguchi Designs");
    for (const std::string& line : menu.text) {
        EXPECT_EQ(line.find("README"), std::string::npos) << line;
        EXPECT_EQ(line.find("Kalvemont"), std::string::npos) << line;
    }
}

TEST(VantorStartup, MainMenuEndsTheProgramOnSevenEnterOrEsc) {
    for (const char* answer : {"7<Enter>", "<Enter>", "<Esc>"}) {
        // The wait lets the menu flush its waiting keys first. An answer typed too early would be
        // lost, and the run would end with its keys used up instead of with status 0.
        const auto r = run_vantor(vantor_test::to_main_menu() + "<wait 100>" + answer);
        EXPECT_EQ(r.status, 0) << answer;
        EXPECT_EQ(r.trace.back(), "exit 0") << answer;
    }
}

TEST(VantorStartup, UnsupportedHardwareGetsTheTextMessage) {
    const std::pair<const char*, const char*> cases[] = {{"herc", "(7)"}, {"none", "(-2)"}};
    for (const auto& [adapter, number] : cases) {
        RunOptions options;
        options.adapter = adapter;
        // The script is empty, so the message and the exit with status 0 must come without a key.
        const auto r = run_vantor("", options);
        EXPECT_EQ(r.status, 0) << adapter;
        ASSERT_GE(r.trace.size(), 3u) << adapter;
        EXPECT_EQ(r.trace[0], "bell") << adapter;
        // The trace counts columns and rows from 1 and the text dump from 0, so column 20 of row
        // 12 here is offset 19 of text[11] below.
        EXPECT_EQ(r.trace[1], std::string("put 20 12 7 \"Unsupported Graphics Device! ") + number + "\"") << adapter;
        EXPECT_FALSE(r.trace_has("mode ")) << adapter;
        EXPECT_EQ(r.text[11].substr(19), std::string("Unsupported Graphics Device! ") + number) << adapter;
    }
}

TEST(VantorStartup, GraphicsModeByHardware) {
    const std::pair<const char*, const char*> cases[] = {{"vga", "mode EGALO"},   {"ega", "mode EGALO"},
                                                         {"ega64", "mode EGALO"}, {"egamono", "mode EGALO"},
                                                         {"cga", "mode CGAHI"},   {"mcga", "mode MCGAMED"}};
    for (const auto& [adapter, mode] : cases) {
        RunOptions options;
        options.adapter = adapter;
        const auto r = run_vantor(vantor_test::to_main_menu(), options);
        EXPECT_EQ(r.trace.front(), mode) << adapter;
        EXPECT_TRUE(r.trace_has("Select Your Menu Choice:")) << adapter;
    }
    RunOptions cga;
    cga.adapter = "cga";
    const auto r = run_vantor(vantor_test::to_main_menu(), cga);
    EXPECT_EQ(r.screen.at(128, 100), 1);  // two colours: every colour but black is white
}

TEST(VantorStartup, EverySubmenuReturnsToTheMainMenu) {
    const auto r = run_vantor(script_file("vantor/submenus_back.keys"));
    EXPECT_EQ(r.status, 3);                                              // never ended by a submenu
    EXPECT_EQ(count_text(r, "Please press any key to continue..."), 1);  // title and information once
    // These count drawings over the whole run, not what the last screen shows, so a menu that is
    // entered again or redrawn raises its figure.
    EXPECT_EQ(count_text(r, "Select Your Menu Choice:"), 14);
    EXPECT_EQ(count_text(r, "   Select Taguchi Design Type"), 3);
    EXPECT_EQ(count_text(r, "Select Full/Fractional Factorial Type"), 2);
    EXPECT_EQ(count_text(r, "Select CCD Type"), 3);
    EXPECT_EQ(count_text(r, "Select BB Type"), 2);
    EXPECT_TRUE(drew_text(r, 50, 30, 10, "Load Previously Saved Design"));
    EXPECT_EQ(vantor_test::bells(r), 2);  // "9" in the main menu and in the Taguchi menu
    // Read from the program's globals after the run: once the submenus are left, the flag must be
    // off.
    EXPECT_FALSE(vantor::design.factorial_variant);
    EXPECT_EQ(vantor::menus.menu_table[11].count, 6);
    for (const char* s : {"1 - L4", "2 - L8", "3 - L9", "4 - L12", "5 - L16", "6 - L18", "7 - L27", "8 - Main Menu"})
        EXPECT_TRUE(r.trace_has(s)) << s;
    EXPECT_TRUE(drew_text(r, 200, 178, 1, "Enter Your Choice (1-8) : "));
    // Two menus share the words "6 - Main Menu", so only the position tells which of them was
    // drawn: (208, 145) here and (252, 132) below.
    EXPECT_TRUE(drew_text(r, 208, 145, 10, "6 - Main Menu"));
    EXPECT_TRUE(drew_text(r, 208, 105, 10, "4 - 16 Runs (2 levels)"));
    EXPECT_TRUE(drew_text(r, 252, 132, 10, "6 - Main Menu"));
    EXPECT_TRUE(drew_text(r, 200, 158, 10, "Enter Your Choice (3-5) : "));
    EXPECT_TRUE(drew_text(r, 248, 47, 10, "Select BB Type"));
}

}  // namespace
