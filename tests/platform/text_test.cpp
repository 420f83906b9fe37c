// Graphics text: where each justification puts the text, transparency, sizes and the trace.
#include <gtest/gtest.h>

#include "platform_run.h"

namespace {

using namespace pcsim;
using platform_test::bounding_box;
using platform_test::Box;
using platform_test::count_color;
using platform_test::run_drawing;

// Draws texts on a simulated graphics screen and compares the pixels, the current position and the
// trace with worked-out values. The drawing is a lambda given to run_drawing, or to run_body where
// no graphics mode is wanted, and the result holds the final screen and the trace. Questions to
// the live graphics state, such as getx or textwidth, are asked inside the lambda; pixels are
// mostly counted afterwards. Full blocks serve wherever the exact box matters, because a letter
// leaves parts of its cell unset.
const std::string kBlocks = "\xDB\xDB\xDB";  // full blocks: the text's box, every pixel set

struct JustifyCase {
    int horizontal, vertical, size;
    // Both corners belong to the box, so a width is right - left + 1: 100 to 123 is 24 pixels,
    // three blocks of 8.
    Box covers;  // for three blocks drawn at (100, 100)
};

TEST(PcsimText, EachJustificationCoversItsRows) {
    // Bottom and right justification end one pixel before the given point: at y 100 the rows are
    // 92 to 99. Centring puts half the size before it: at size 3 the text is 72 x 24, so it starts
    // at 100 - 36 = 64 and 100 - 12 = 88.
    const JustifyCase cases[] = {
        {LEFT_TEXT, BOTTOM_TEXT, 1, {100, 92, 123, 99}},   {LEFT_TEXT, TOP_TEXT, 1, {100, 100, 123, 107}},
        {LEFT_TEXT, CENTER_TEXT, 1, {100, 96, 123, 103}},  {CENTER_TEXT, BOTTOM_TEXT, 1, {88, 92, 111, 99}},
        {RIGHT_TEXT, BOTTOM_TEXT, 1, {76, 92, 99, 99}},    {RIGHT_TEXT, TOP_TEXT, 1, {76, 100, 99, 107}},
        {CENTER_TEXT, CENTER_TEXT, 1, {88, 96, 111, 103}}, {LEFT_TEXT, BOTTOM_TEXT, 2, {100, 84, 147, 99}},
        {LEFT_TEXT, TOP_TEXT, 2, {100, 100, 147, 115}},    {LEFT_TEXT, CENTER_TEXT, 2, {100, 92, 147, 107}},
        {CENTER_TEXT, CENTER_TEXT, 3, {64, 88, 135, 111}},
    };
    for (const JustifyCase& c : cases) {
        const auto run = run_drawing(EGA, EGALO, [&] {
            settextstyle(DEFAULT_FONT, HORIZ_DIR, c.size);
            settextjustify(c.horizontal, c.vertical);
            setcolor(YELLOW);
            outtextxy(100, 100, kBlocks);
        });
        EXPECT_EQ(bounding_box(run.screen, YELLOW), c.covers)
            << "justify " << c.horizontal << "," << c.vertical << " size " << c.size;
        const int w = c.covers.right - c.covers.left + 1, h = c.covers.bottom - c.covers.top + 1;
        // The bounding box alone would also fit a text with gaps; the count shows that every pixel
        // in it is set.
        EXPECT_EQ(count_color(run.screen, YELLOW), w * h);
    }
}

TEST(PcsimText, TheClearAfterABottomMessageErasesExactlyIt) {
    // A message at y 199 is cleared by (13, 191)-(638, 198).
    const auto run = run_drawing(EGA, EGALO, [] {
        settextjustify(LEFT_TEXT, BOTTOM_TEXT);
        setcolor(WHITE);
        outtextxy(14, 199, "Any key to cont... \xDB\xDB\xDB");
        setcolor(LIGHTGREEN);
        line(0, 190, 639, 190);
        line(0, 199, 639, 199);
        // Read before the bar is drawn, since a text that never appeared would also leave no white
        // at the end. 19 characters stand before the first block, so it starts at x 14 + 152 =
        // 166.
        EXPECT_EQ(getpixel(14 + 19 * 8, 191), unsigned{WHITE});  // the first block's top row
        EXPECT_EQ(getpixel(14 + 19 * 8, 198), unsigned{WHITE});  // and its bottom row
        setfillstyle(SOLID_FILL, BLACK);
        bar(13, 191, 638, 198);
    });
    EXPECT_EQ(count_color(run.screen, WHITE), 0);
    // The green lines at 190 and 199 touch the bar's edges from outside; a bar one row too tall
    // would cut into one of them.
    EXPECT_EQ(count_color(run.screen, LIGHTGREEN), 2 * 640);
}

TEST(PcsimText, IsDrawnTransparently) {
    const auto run = run_drawing(EGA, EGALO, [] {
        setfillstyle(SOLID_FILL, RED);
        bar(0, 0, 63, 15);
        setcolor(YELLOW);
        outtextxy(0, 0, "A");  // top justification by default
    });
    const auto& s = run.screen;
    const int set = s.count(0, 0, 7, 7, YELLOW);
    // With an empty glyph the next check would pass as well, with all 64 pixels red.
    EXPECT_GT(set, 10);
    EXPECT_EQ(s.count(0, 0, 7, 7, RED), 64 - set);
    EXPECT_EQ(s.count(8, 0, 63, 15, RED), 56 * 16);
    EXPECT_EQ(count_color(s, BLACK), 640 * 200 - 64 * 16);
}

TEST(PcsimText, WidthAndHeightFollowTheSize) {
    run_drawing(EGA, EGALO, [] {
        EXPECT_EQ(textwidth("Hello"), 40);
        EXPECT_EQ(textheight("Hello"), 8);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 3);
        EXPECT_EQ(textwidth("Hello"), 120);
        EXPECT_EQ(textheight("H"), 24);
        settextstyle(SMALL_FONT, HORIZ_DIR, 2);
        EXPECT_GT(textwidth("Hello"), 0);
        EXPECT_LT(textwidth("Hello"), 40);
    });
}

TEST(PcsimText, OuttextAdvancesTheCurrentPositionForLeftJustifiedText) {
    const auto run = run_drawing(EGA, EGALO, [] {
        moveto(10, 20);
        outtext("ab");
        // Two characters of 8 pixels move x from 10 to 26. The centred "d" leaves x at 34, and its
        // trace line shows that point, not the left edge of the letter.
        EXPECT_EQ(getx(), 26);
        outtext("c");
        EXPECT_EQ(getx(), 34);
        settextjustify(CENTER_TEXT, TOP_TEXT);
        outtext("d");
        EXPECT_EQ(getx(), 34);
    });
    EXPECT_EQ(run.trace_lines("text "),
              (std::vector<std::string>{"text 10 20 15 \"ab\"", "text 26 20 15 \"c\"", "text 34 20 15 \"d\""}));
}

TEST(PcsimText, VerticalTextReadsUpwards) {
    const auto run = run_drawing(VGA, VGAHI, [] {
        settextstyle(DEFAULT_FONT, VERT_DIR, 1);
        settextjustify(LEFT_TEXT, TOP_TEXT);
        setcolor(WHITE);
        outtextxy(100, 100, kBlocks);
    });
    const Box box = bounding_box(run.screen, WHITE);
    // The sides are swapped against the same text drawn across, 8 wide and 24 tall.
    EXPECT_EQ(box.right - box.left + 1, 8);
    EXPECT_EQ(box.bottom - box.top + 1, 24);
}

TEST(PcsimText, TwoColourModesDrawInWhiteButTraceTheColourGiven) {
    const auto run = run_drawing(CGA, CGAHI, [] {
        setcolor(YELLOW);
        outtextxy(0, 0, "\xDB");
    });
    // Colour number 1 is the mode's only foreground, while the trace keeps YELLOW's 14. The byte
    // DB is traced as the UTF-8 form of the full block, U+2588.
    EXPECT_EQ(run.screen.count(0, 0, 7, 7, 1), 64);
    EXPECT_EQ(run.trace_lines("text "), std::vector<std::string>{"text 0 0 14 \"\xE2\x96\x88\""});
}

TEST(PcsimText, NothingIsDrawnOrTracedOutsideGraphics) {
    // The body never calls initgraph, so outtextxy runs with no graphics screen to draw on.
    const auto run = platform_test::run_body([] {
        outtextxy(10, 10, "lost");
        return 0;
    });
    EXPECT_TRUE(run.trace_lines("text ").empty());
}

}  // namespace
