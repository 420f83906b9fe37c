// The text dump of graphics screens: the texts still on the screen, in the 8 x 8 cells where
// they fall; whatever covers or clears a text takes it out of the dump.
#include <gtest/gtest.h>

#include "platform_run.h"

namespace {

using namespace pcsim;
using platform_test::run_drawing;

void erase(int left, int top, int right, int bottom, int colour = BLACK) {
    setfillstyle(SOLID_FILL, colour);
    bar(left, top, right, bottom);
}

TEST(PcsimTextDump, GraphicsTextsThatAreStillThereAreWrittenWhereTheyFall) {
    const auto run = run_drawing(EGA, EGALO, [] {
        setcolor(WHITE);
        outtextxy(16, 16, "Hello");
        outtextxy(83, 41, "World");  // off the cells: the nearest corner, the row of its middle
        outtextxy(16, 64, "Covered");
        erase(0, 60, 100, 75);  // a bar over the whole text
        outtextxy(16, 80, "Half");
        erase(32, 76, 100, 90);  // over its last two characters
        outtextxy(16, 96, "Rubbed");
        setcolor(BLACK);
        outtextxy(16, 96, "Rubbed");  // drawn again in the background's colour
        setcolor(YELLOW);
        outtextxy(16, 112, "Hidden");
        erase(10, 110, 80, 122, YELLOW);  // a bar of the text's own colour: nothing to read
        setcolor(LIGHTRED);
        outtextxy(300, 16, "late");
        erase(300, 16, 331, 23);  // a figure rubbed out and written anew
        outtextxy(300, 16, "4");
        settextjustify(RIGHT_TEXT, TOP_TEXT);
        setcolor(GREEN);
        outtextxy(639, 192, "right");
    });
    ASSERT_EQ(run.text.size(), 25u);                                 // the text screen's 25 lines for a 200-line mode
    EXPECT_EQ(run.text[2], "  Hello" + std::string(31, ' ') + "4");  // x 300: the cell from 296
    EXPECT_EQ(run.text[5], "          World");
    EXPECT_EQ(run.text[8], "");
    EXPECT_EQ(run.text[10], "  Ha");
    EXPECT_EQ(run.text[12], "");
    EXPECT_EQ(run.text[14], "");
    EXPECT_EQ(run.text[24], std::string(75, ' ') + "right");
}

TEST(PcsimTextDump, AClearedScreenHoldsOnlyWhatCameAfter) {
    const auto run = run_drawing(VGA, VGAHI, [] {
        outtextxy(0, 0, "before the clear");
        gotoxy(3, 4);
        cputs("console");
        cleardevice();
        outtextxy(8, 400, "after");
        gotoxy(2, 2);
        cputs("text");  // console output drawn into the graphics screen
        setviewport(100, 100, 300, 200, CLIP_ON);
        outtextxy(16, 8, "in view");   // viewport coordinates
        outtextxy(400, 8, "clipped");  // beyond the viewport's edge: never shown
        clearviewport();
        outtextxy(0, 50, "kept");
    });
    // A 480-line mode: one line for every 8 pixel rows.
    ASSERT_EQ(run.text.size(), 60u);
    EXPECT_EQ(run.text[0], "");
    EXPECT_EQ(run.text[1], " text");
    EXPECT_EQ(run.text[3], "");
    EXPECT_EQ(run.text[14], "");  // "in view" went with clearviewport
    EXPECT_EQ(run.text[19], std::string(13, ' ') + "kept");
    EXPECT_EQ(run.text[50], " after");
}

TEST(PcsimTextDump, LargeSmallAndUpwardTextsReadAcross) {
    const auto run = run_drawing(EGA, EGALO, [] {
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
        outtextxy(80, 16, "Big");  // 16 pixels a character, one cell each in the dump
        settextstyle(SMALL_FONT, HORIZ_DIR, 4);
        outtextxy(80, 48, "small");
        settextstyle(DEFAULT_FONT, VERT_DIR, 1);
        settextjustify(LEFT_TEXT, BOTTOM_TEXT);
        outtextxy(300, 180, "Up");  // across from its first character, into cells still blank
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        settextjustify(LEFT_TEXT, TOP_TEXT);
        outtextxy(304, 172, "xy");  // beside the "p", in the cell it would take
    });
    EXPECT_EQ(run.text[3], "          Big");  // the row of its middle
    EXPECT_EQ(run.text[6], "          small");
    EXPECT_EQ(run.text[22], std::string(37, ' ') + "Uxy");
}

}  // namespace
