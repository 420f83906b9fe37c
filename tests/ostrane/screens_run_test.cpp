// The title, the commands screen and the factory screen as the program first draws them,
// and a machine that cannot show the CGA mode.
#include <gtest/gtest.h>

#include "ostrane.h"
#include "ostrane_runs.h"

namespace {

using kalvemont_test::Image;
using kalvemont_test::read_png;
using kalvemont_test::ScratchFolder;
using ostrane_test::picture;
using ostrane_test::run;
using ostrane_test::shows;
using ostrane_test::shows_part;

TEST(OstraneScreens, TitleAndCommandsSayWhatTheyShould) {
    const auto result = run("<wait 10>x<wait 10>x");
    const std::vector<std::string> expected = {
        "text 40 20 0 \"OSTRANE -- Factory simulation\"",
        "text 76 140 0 \"    Version 1.2\"",
        "text 40 170 0 \"Press any key to continue...\"",
        "text 40 30 0 \"        Ostrane Commands\"",
        "text 40 50 0 \"Press the End or Esc keys to exit\"",
        "text 40 70 0 \"Use the up & down arrows to move\"",
        "text 40 80 0 \"the hand up & down\"",
        "text 40 100 0 \"Use the left & right arrows to move\"",
        "text 40 110 0 \"the knob settings and to change the\"",
        "text 40 120 0 \"production mode (one, cont, or off)\"",
        "text 40 140 0 \"Press enter to activate the\"",
        "text 40 150 0 \"production mode\"",
        "text 40 170 0 \"Press any key to continue...\"",
    };
    const std::vector<std::string> texts = result.trace_lines("text ");
    ASSERT_GE(texts.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + expected.size()), expected);
}

TEST(OstraneScreens, TitleFramesAndEmblem) {
    ScratchFolder folder;
    run("<wait 10><shot title.png>x<wait 10><shot commands.png>x");
    const Image title = read_png("title.png"), commands = read_png("commands.png");
    ASSERT_EQ(title.width, 640);
    // Four frames two rows apart above the title, three columns apart beside it.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(title.at(150, 16 - 2 * i), 0) << i;
        EXPECT_EQ(title.at(150, 17 - 2 * i), 1) << i;
        EXPECT_EQ(title.at(150, 70 + 2 * i), 0) << i;
        EXPECT_EQ(title.at(36 - 3 * i, 40), 0) << i;
        EXPECT_EQ(title.at(274 + 3 * i, 40), 0) << i;
        EXPECT_EQ(title.at(275 + 3 * i, 40), 1) << i;
    }
    // The nut: its black hole, its top edge, its front face white inside.
    for (const Image* screen : {&title, &commands}) {
        EXPECT_EQ(screen->at(445, 60), 0);
        EXPECT_EQ(screen->at(402, 60), 0);
        EXPECT_EQ(screen->at(445, 30), 0);
        EXPECT_EQ(screen->at(445, 140), 0);
        EXPECT_EQ(screen->at(445, 115), 1);
        EXPECT_EQ(screen->at(339, 85), 0);
        EXPECT_EQ(screen->at(551, 85), 0);
    }
    // The commands screen's frame.
    for (int x : {25, 320, 615}) {
        EXPECT_EQ(commands.at(x, 10), 0) << x;
        EXPECT_EQ(commands.at(x, 190), 0) << x;
    }
    EXPECT_EQ(commands.at(25, 100), 0);
    EXPECT_EQ(commands.at(615, 100), 0);
    EXPECT_EQ(commands.at(24, 100), 1);
}

TEST(OstraneScreens, FactoryScreenPutsEveryPictureInItsPlace) {
    const auto result = run("<wait 10>x<wait 10>x");
    const Image& screen = result.screen;
    // The factory below its smoke, down to where the conveyor's roller overlaps it.
    EXPECT_TRUE(shows_part(screen, picture(2), 170, 30, 0, 18, 280, 87));
    EXPECT_TRUE(shows(screen, picture(10), 436, 118));  // the roller in its fourth phase
    // The bottom panel above the rows the range chart's base changes, beside the switch.
    EXPECT_TRUE(shows_part(screen, picture(13), 0, 149, 0, 0, 209, 42));
    EXPECT_TRUE(shows_part(screen, picture(13), 0, 149, 252, 0, 639, 42));
    // The dials' upper halves, where no needle, hand or label lies; needles upright.
    for (int y : {25, 62, 97, 133}) {
        EXPECT_TRUE(shows_part(screen, picture(1), 12, y - 18, 20, 0, 35, 5)) << y;
        for (int row = y - 11; row <= y; ++row) EXPECT_EQ(screen.at(52, row), 0) << y << " " << row;
    }
    // The range chart's base: row 192 cleared but for its two ends, the line at row 196.
    for (int x = 320; x <= 632; ++x) EXPECT_EQ(screen.at(x, 192), (x == 379 || x == 629) ? 0 : 1) << x;
    for (int x = 360; x <= 629; ++x) ASSERT_EQ(screen.at(x, 196), 0) << x;
}

TEST(OstraneScreens, WithoutTheCgaModeTheProgramSaysSoAndEnds) {
    kalvemont_test::RunOptions options;
    options.adapter = "herc";
    const auto result = kalvemont_test::run_headless(ostrane::run, "x", options);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.text[0].substr(0, 57), "Graphics error: the CGA 640 x 200 mode cannot be started.");
    EXPECT_FALSE(result.trace_has("OSTRANE"));
}

}  // namespace
