// Drawing primitives against the BGI's definitions, read back from the screenshot.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform_run.h"

namespace {

using namespace pcsim;
using platform_test::bounding_box;
using platform_test::Box;
using platform_test::count_color;
using platform_test::run_drawing;

// Checks what drawing calls leave on the screen: a body draws inside a program started by
// run_drawing, and the test then examines pixels and palette of the returned screenshot. State
// that a screenshot does not hold, such as the current position or the viewport, is asked for
// inside the body, and results leave it through captured references. Drawing calls and getpixel
// count from the viewport's corner, whereas screenshot coordinates count from the screen's, so
// expected boxes add the viewport's offset. Pixels are colour numbers; what they look like is
// checked separately through the palette.
struct LineCase {
    int x1, y1, x2, y2;
    int pixels;  // both end points included
};

TEST(PcsimPrimitives, LinesIncludeBothEndPointsAndNothingBeyond) {
    // The pixel count is the longer of the two distances plus one: (50,5) to (53,30) spans 3 by
    // 25, so 26 pixels; (30,20) to (20,25) spans 10 by 5, so 11.
    const LineCase cases[] = {
        {10, 10, 20, 10, 11},  // horizontal
        {20, 10, 10, 10, 11},  // drawn backwards
        {5, 5, 5, 15, 11},     // vertical
        {0, 0, 10, 10, 11},    // diagonal
        {30, 20, 20, 25, 11},  // shallow, leftwards and down
        {50, 5, 53, 30, 26},   // steep
        {7, 7, 7, 7, 1},       // a single point
    };
    for (const LineCase& c : cases) {
        const auto run = run_drawing(VGA, VGAHI, [&] {
            setcolor(YELLOW);
            line(c.x1, c.y1, c.x2, c.y2);
        });
        const auto& s = run.screen;
        SCOPED_TRACE(::testing::Message() << "line " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        EXPECT_EQ(s.at(c.x1, c.y1), YELLOW);
        EXPECT_EQ(s.at(c.x2, c.y2), YELLOW);
        // Count and bounding box together rule out both gaps and stray pixels; the end points
        // alone would show neither.
        EXPECT_EQ(count_color(s, YELLOW), c.pixels);
        EXPECT_EQ(bounding_box(s, YELLOW),
                  (Box{std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2), std::max(c.y1, c.y2)}));
    }
}

TEST(PcsimPrimitives, LinetoAndLinerelMoveTheCurrentPosition) {
    const auto run = run_drawing(VGA, VGAHI, [] {
        moveto(10, 10);
        lineto(20, 10);
        linerel(0, 5);
        // The current position is library state, so it has to be asked for while the program still
        // runs.
        EXPECT_EQ(getx(), 20);
        EXPECT_EQ(gety(), 15);
    });
    // The second line adds only 5 pixels, as its start (20,10) is already the end of the first.
    EXPECT_EQ(count_color(run.screen, WHITE), 11 + 5);
    EXPECT_EQ(run.screen.at(20, 15), WHITE);
}

TEST(PcsimPrimitives, LineStylesRepeatTheirSixteenBitPatternAlongTheLine) {
    struct StyleCase {
        int style;
        unsigned pattern;
        const char* row;  // the first 20 pixels of a line drawn from x = 0
    };
    // The pattern argument matters only for USERBIT_LINE. 0x8001 has its first and last bits set,
    // so pixels 0 and 15 are lit, and 16 again where the pattern repeats, which gives the pair in
    // the middle of the row.
    for (const StyleCase& c :
         {StyleCase{SOLID_LINE, 0, "####################"}, StyleCase{DOTTED_LINE, 0, "##..##..##..##..##.."},
          StyleCase{DASHED_LINE, 0, "####....####....####"}, StyleCase{USERBIT_LINE, 0x8001, "#..............##..."}}) {
        const auto run = run_drawing(VGA, VGAHI, [&] {
            setlinestyle(c.style, c.pattern, NORM_WIDTH);
            line(0, 10, 39, 10);
        });
        std::string row;
        for (int x = 0; x < 20; ++x) row += run.screen.at(x, 10) == WHITE ? '#' : '.';
        EXPECT_EQ(row, c.row) << "style " << c.style;
    }
}

TEST(PcsimPrimitives, ThickLinesAreThreePixelsWide) {
    const auto run = run_drawing(VGA, VGAHI, [] {
        setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
        line(10, 10, 30, 10);
        line(50, 10, 50, 30);
    });
    // Thickness goes across the line: rows 9 to 11 for the horizontal one, columns 49 to 51 for
    // the vertical one. The lengths do not grow, so the box still starts at x = 10 and ends at y =
    // 30.
    EXPECT_EQ(bounding_box(run.screen, WHITE), (Box{10, 9, 51, 30}));
    EXPECT_EQ(run.screen.count(10, 9, 30, 11, WHITE), 21 * 3);
    EXPECT_EQ(run.screen.count(49, 10, 51, 30, WHITE), 21 * 3);
}

TEST(PcsimPrimitives, RectangleIsAnInclusiveOutline) {
    const auto run = run_drawing(EGA, EGALO, [] {
        setcolor(LIGHTGREEN);
        rectangle(10, 20, 30, 40);
    });
    const auto& s = run.screen;
    EXPECT_EQ(bounding_box(s, LIGHTGREEN), (Box{10, 20, 30, 40}));
    // Top and bottom are 21 pixels each with their corners; the sides add the 19 rows between
    // them, 80 in all.
    EXPECT_EQ(count_color(s, LIGHTGREEN), 2 * 21 + 2 * 19);
    EXPECT_EQ(s.count(11, 21, 29, 39, BLACK), 19 * 19);  // hollow
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{10, 20}, {30, 20}, {10, 40}, {30, 40}})
        EXPECT_EQ(s.at(x, y), LIGHTGREEN) << x << "," << y;
}

TEST(PcsimPrimitives, RectangleInXorModeKeepsItsCorners) {
    // Each pixel of the outline is drawn once, so a rectangle drawn twice in XOR mode is
    // gone again and drawn once has all four corners.
    const auto run = run_drawing(VGA, VGAHI, [] {
        // White is 15: over black the first drawing gives 0 ^ 15 = 15 and a second gives 15 ^ 15 =
        // 0. A corner drawn by two sides would therefore go black.
        setwritemode(XOR_PUT);
        setcolor(WHITE);
        rectangle(100, 100, 140, 120);
        rectangle(10, 10, 50, 30);
        rectangle(10, 10, 50, 30);
    });
    // Only the rectangle drawn once remains: 41 columns twice, and 19 rows between them on either
    // side.
    EXPECT_EQ(count_color(run.screen, WHITE), 2 * 41 + 2 * 19);
    EXPECT_EQ(run.screen.at(100, 100), WHITE);
    EXPECT_EQ(run.screen.at(140, 120), WHITE);
    EXPECT_EQ(run.screen.count(0, 0, 60, 40, WHITE), 0);
}

TEST(PcsimPrimitives, BarFillsWithoutABorder) {
    const auto run = run_drawing(EGA, EGALO, [] {
        // A drawing colour unlike the fill colour would show up if bar drew an outline; the count
        // of YELLOW below must be 0.
        setcolor(YELLOW);
        setfillstyle(SOLID_FILL, RED);
        bar(10, 10, 20, 15);
        // EMPTY_FILL clears to the background, as the programs clear their message lines.
        setfillstyle(SOLID_FILL, BLUE);
        bar(100, 100, 140, 120);
        // The WHITE given here has no effect: an empty fill paints colour 0, leaving a black hole
        // of 10 x 5 in the blue bar.
        setfillstyle(EMPTY_FILL, WHITE);
        bar(110, 105, 119, 109);
    });
    const auto& s = run.screen;
    EXPECT_EQ(bounding_box(s, RED), (Box{10, 10, 20, 15}));
    EXPECT_EQ(count_color(s, RED), 11 * 6);
    EXPECT_EQ(count_color(s, YELLOW), 0);
    EXPECT_EQ(s.count(110, 105, 119, 109, BLACK), 10 * 5);
    EXPECT_EQ(count_color(s, BLUE), 41 * 21 - 10 * 5);
}

TEST(PcsimPrimitives, PatternedBarsFollowTheScreenGrid) {
    const auto run = run_drawing(EGA, EGALO, [] {
        // The pattern row is picked by screen row modulo 8, not by the bar's left edge or width,
        // so rows 8 and 9 are filled again like 0 and 1.
        setfillstyle(LINE_FILL, CYAN);  // rows 0, 1, 4, 5 of every eight
        bar(3, 0, 20, 15);
        // The top bit is the leftmost pixel of a group of eight. 0xAA is 10101010, so x = 32 is
        // set and 33 is not; 0x55 on the next row swaps them.
        const char checker[8] = {'\xAA', '\x55', '\xAA', '\x55', '\xAA', '\x55', '\xAA', '\x55'};
        setfillpattern(checker, GREEN);
        bar(32, 0, 39, 1);
    });
    const auto& s = run.screen;
    for (int y = 0; y <= 15; ++y) {
        const bool set = (y % 8) == 0 || (y % 8) == 1 || (y % 8) == 4 || (y % 8) == 5;
        EXPECT_EQ(s.count(3, y, 20, y, CYAN), set ? 18 : 0) << "row " << y;
    }
    EXPECT_EQ(s.at(32, 0), GREEN);
    EXPECT_EQ(s.at(33, 0), BLACK);
    EXPECT_EQ(s.at(32, 1), BLACK);
    EXPECT_EQ(s.at(33, 1), GREEN);
}

// Is (x, y) inside or on the triangle a, b, c?
bool in_triangle(double x, double y, const int* p) {
    // Cross product of the edge from corner i to corner j with the way from i to the point; its
    // sign tells the side of the edge, and 0 means on its line. `p` holds x and y in turn.
    const auto side = [&](int i, int j) {
        return (p[2 * j] - p[2 * i]) * (y - p[2 * i + 1]) - (p[2 * j + 1] - p[2 * i + 1]) * (x - p[2 * i]);
    };
    const double d1 = side(0, 1), d2 = side(1, 2), d3 = side(2, 0);
    // Accepting either sign makes the corners' order irrelevant. For the triangle below, (100,40)
    // gives 1500, 2000 and 1500, so it is inside.
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

TEST(PcsimPrimitives, FillpolyFillsInsideItsOutline) {
    const int triangle[] = {100, 10, 150, 60, 50, 60};
    const auto run = run_drawing(VGA, VGAHI, [&] {
        setcolor(YELLOW);
        setfillstyle(SOLID_FILL, GREEN);
        fillpoly(3, triangle);
    });
    const auto& s = run.screen;
    EXPECT_EQ(s.at(100, 10), YELLOW);
    EXPECT_EQ(s.at(150, 60), YELLOW);
    EXPECT_EQ(s.at(50, 60), YELLOW);
    EXPECT_EQ(s.at(100, 40), GREEN);
    // Every painted pixel lies in the triangle, and every row is solid between its ends.
    for (int y = 0; y < 80; ++y) {
        // The row's painted extent, in either colour; -1 marks a row with nothing painted, which
        // the gap check then skips.
        int first = -1, last = -1;
        for (int x = 0; x < 200; ++x) {
            if (s.at(x, y) == BLACK) continue;
            // The outline's pixels may stick out by less than half a pixel.
            const bool touches = in_triangle(x - 0.5, y - 0.5, triangle) || in_triangle(x + 0.5, y - 0.5, triangle) ||
                                 in_triangle(x - 0.5, y + 0.5, triangle) || in_triangle(x + 0.5, y + 0.5, triangle);
            EXPECT_TRUE(touches) << x << "," << y;
            if (first < 0) first = x;
            last = x;
        }
        if (first >= 0) {
            // First to last without black is a fair demand only because a triangle is convex; a
            // shape with a notch would fail it.
            EXPECT_EQ(s.count(first, y, last, y, BLACK), 0) << "row " << y;
        }
    }
    EXPECT_EQ(bounding_box(s, YELLOW), (Box{50, 10, 150, 60}));
}

TEST(PcsimPrimitives, FillpolyLeavesTheNotchOfAConcaveShapeEmpty) {
    // A U: the notch between the arms is outside the polygon.
    const int u[] = {10, 10, 20, 10, 20, 40, 40, 40, 40, 10, 50, 10, 50, 50, 10, 50};
    const auto run = run_drawing(VGA, VGAHI, [&] {
        setcolor(WHITE);
        setfillstyle(SOLID_FILL, RED);
        fillpoly(8, u);
    });
    const auto& s = run.screen;
    // The arms' inner edges are outline pixels at x = 20 and x = 40, and the floor is at y = 40,
    // so the notch proper is 21 to 39 by 11 to 39.
    EXPECT_EQ(s.count(21, 11, 39, 39, BLACK), 19 * 29);
    EXPECT_EQ(s.at(15, 30), RED);
    EXPECT_EQ(s.at(45, 30), RED);
    EXPECT_EQ(s.at(30, 45), RED);
}

TEST(PcsimPrimitives, FloodfillIsBoundedByTheBorderColourOnly) {
    const auto run = run_drawing(EGA, EGALO, [] {
        setcolor(MAGENTA);
        rectangle(10, 10, 60, 40);
        setcolor(CYAN);  // another colour inside is painted over
        line(20, 15, 50, 15);
        setfillstyle(SOLID_FILL, LIGHTBLUE);
        // The fill stops at MAGENTA alone, so the CYAN line counts as inside and disappears. All
        // 49 x 29 pixels within the outline must end up LIGHTBLUE.
        floodfill(30, 20, MAGENTA);
        floodfill(10, 10, MAGENTA);  // on the border: nothing
    });
    const auto& s = run.screen;
    EXPECT_EQ(s.count(11, 11, 59, 39, LIGHTBLUE), 49 * 29);
    EXPECT_EQ(count_color(s, CYAN), 0);
    EXPECT_EQ(count_color(s, MAGENTA), 2 * 51 + 2 * 29);
    EXPECT_EQ(count_color(s, LIGHTBLUE), 49 * 29);
}

TEST(PcsimPrimitives, FloodfillLeaksThroughAGapAndStopsAtTheViewport) {
    const auto run = run_drawing(EGA, EGALO, [] {
        setviewport(0, 0, 99, 49, CLIP_ON);
        setcolor(WHITE);
        rectangle(10, 10, 30, 30);
        // One missing border pixel is enough for a fill that spreads through direct neighbours.
        // Outside the square only the viewport's edge holds it, hence the green box of exactly 0,0
        // to 99,49.
        putpixel(30, 20, BLACK);  // a gap in the right side
        setfillstyle(SOLID_FILL, GREEN);
        floodfill(20, 20, WHITE);
    });
    const auto& s = run.screen;
    EXPECT_EQ(s.at(70, 40), GREEN);  // outside the square, through the gap
    EXPECT_EQ(bounding_box(s, GREEN), (Box{0, 0, 99, 49}));
    EXPECT_EQ(s.at(100, 20), BLACK);
}

// The region a flood fill must paint, found pixel by pixel from the screen before the fill:
// every point reachable through the four neighbours without meeting the border colour,
// inside the viewport (viewport coordinates, a clipping viewport).
std::vector<std::vector<bool>> reference_region(int x, int y, unsigned border) {
    // Reads the live screen, so it must run inside the program and before the fill it is compared
    // with. The result is indexed [y][x] from the viewport's corner and sized to the viewport.
    ViewPortType v{};
    getviewsettings(&v);
    const int w = v.right - v.left + 1, h = v.bottom - v.top + 1;
    std::vector<std::vector<bool>> in(static_cast<size_t>(h), std::vector<bool>(static_cast<size_t>(w), false));
    // A seed on the border colour gives an empty region, just as floodfill paints nothing there.
    if (getpixel(x, y) == border) return in;
    std::vector<std::pair<int, int>> todo{{x, y}};
    // Points are marked when they are put on the stack, not when taken off, so a point reached
    // from several neighbours is queued once and the search ends.
    in[y][x] = true;
    while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        for (const auto& [nx, ny] : {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}})
            if (nx >= 0 && ny >= 0 && nx < w && ny < h && !in[ny][nx] && getpixel(nx, ny) != border) {
                in[ny][nx] = true;
                todo.push_back({nx, ny});
            }
    }
    return in;
}

// The rows of the fill patterns the table below uses, leftmost pixel in the top bit.
uint8_t fill_pattern_row(int style, int y) {
    // Rows repeat every eight screen lines. Styles other than these two hatches and SOLID_FILL
    // come out as 0x00, which is right for EMPTY_FILL; a new style in the table needs its rows
    // added here.
    constexpr uint8_t hatch[8] = {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88};
    constexpr uint8_t cross_hatch[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    if (style == HATCH_FILL) return hatch[y & 7];
    if (style == XHATCH_FILL) return cross_hatch[y & 7];
    return style == SOLID_FILL ? 0xFF : 0x00;
}

// The seed is in coordinates of the viewport that `draw` leaves set: (20,40) under a viewport at
// (30,20) is screen point (50,60). It must not lie on a WHITE pixel, or the region is empty.
struct FloodShape {
    const char* name;
    std::function<void()> draw;  // in WHITE, the border colour
    int seed_x, seed_y;
};

TEST(PcsimPrimitives, FloodfillPaintsExactlyTheRegionAPixelByPixelSearchFinds) {
    const int comb[] = {10,  10, 150, 10, 150, 90, 140, 90, 140, 20, 130, 20, 130, 90, 120, 90,
                        120, 20, 110, 20, 110, 90, 100, 90, 100, 20, 90,  20, 90,  90, 10,  90};
    const int star[] = {80, 5, 95, 60, 150, 60, 105, 90, 125, 145, 80, 110, 35, 145, 55, 90, 10, 60, 65, 60};
    const FloodShape shapes[] = {
        {"the open screen", [] {}, 50, 50},
        {"inside a circle", [] { circle(80, 70, 40); }, 80, 70},
        {"around a circle and a square",
         [] {
             circle(80, 70, 40);
             rectangle(150, 20, 200, 60);
         },
         5, 5},
        {"the teeth of a comb, entered at the handle", [&] { drawpoly(16, comb); }, 50, 50},
        {"a star's points", [&] { drawpoly(10, star); }, 80, 80},
        {"a maze of rings with gaps",
         [] {
             // The gaps alternate: rings 10, 30 and 50 open on the right, 20, 40 and 60 on the
             // left. The fill has to go half way round between one ring and the next to get out.
             for (int r = 10; r <= 60; r += 10) {
                 circle(100, 80, r);
                 setcolor(BLACK);
                 line(100 + (r % 20 ? r : -r), 79, 100 + (r % 20 ? r : -r), 81);
                 // Back to the border colour, or the next ring would be drawn in black and bound
                 // nothing.
                 setcolor(WHITE);
             }
         },
         100, 80},
        {"stopped at a viewport",
         [] {
             // On the screen the rectangle runs from (20,30) to (70,220), so only its top and
             // right sides show. On the left and at the bottom the viewport itself must stop the
             // fill.
             setviewport(30, 20, 120, 90, CLIP_ON);
             rectangle(-10, 10, 40, 200);
         },
         20, 40},
        {"text in the way",
         [] {
             // The line runs through the lettering, leaving small pockets that the fill must enter
             // only where a four-way path leads in.
             outtextxy(20, 30, "FLOOD fill");
             line(0, 34, 200, 34);
         },
         5, 5},
    };
    // With WHITE as fill colour, painted pixels look like border, so a fill cannot tell the two
    // apart from the screen afterwards. The expected region is unaffected, as it is found
    // beforehand.
    const int patterns[][2] = {{SOLID_FILL, LIGHTGREEN}, {HATCH_FILL, WHITE}, {EMPTY_FILL, RED}, {XHATCH_FILL, BLUE}};
    for (const FloodShape& shape : shapes)
        for (const auto& [style, color] : patterns) {
            SCOPED_TRACE(::testing::Message() << shape.name << ", fill style " << style);
            std::vector<std::vector<bool>> region;
            std::vector<std::vector<unsigned>> before;
            // One flag gathers all the comparisons, since a check for each pixel could report up
            // to 640 x 480 = 307200 failures for one shape.
            bool differs = false;
            int painted = 0;
            run_drawing(VGA, VGAHI, [&] {
                setfillstyle(SOLID_FILL, DARKGRAY);
                bar(0, 0, getmaxx(), getmaxy());  // not 0, so an empty fill shows too
                setcolor(WHITE);
                shape.draw();
                // Asked after `draw`, which may have set a viewport; the loops and the shift to
                // screen coordinates depend on it.
                ViewPortType v{};
                getviewsettings(&v);
                // Both the region and the copy of the pixels must be taken before the fill, while
                // the border and the old colours are still there.
                region = reference_region(shape.seed_x, shape.seed_y, WHITE);
                for (int y = 0; y <= v.bottom - v.top; ++y) {
                    before.emplace_back();
                    for (int x = 0; x <= v.right - v.left; ++x) before.back().push_back(getpixel(x, y));
                }
                setfillstyle(style, color);
                floodfill(shape.seed_x, shape.seed_y, WHITE);
                for (int y = 0; y < static_cast<int>(region.size()); ++y)
                    for (int x = 0; x < static_cast<int>(region[y].size()); ++x) {
                        // Patterns are tied to the screen, so the viewport's offset is added
                        // first: x = 0 in a viewport at 30 is column 30, and 30 & 7 = 6 selects
                        // bit 0x02.
                        const int sx = x + v.left, sy = y + v.top;
                        const bool set = style != EMPTY_FILL && (fill_pattern_row(style, sy) & (0x80 >> (sx & 7)));
                        // Inside the region a clear pattern bit paints BLACK rather than leaving
                        // the grey; outside it the old pixel must survive.
                        const unsigned expected = region[y][x] ? (set ? color : BLACK) : before[y][x];
                        differs = differs || getpixel(x, y) != expected;
                        painted += region[y][x];
                    }
            });
            EXPECT_FALSE(differs);
            // Makes sure the region had pixels; with an empty one the comparison would only show
            // that nothing changed.
            EXPECT_GT(painted, 0);
        }
}

TEST(PcsimPrimitives, CircleOnSquarePixelsHasItsRadiusEveryWay) {
    const auto run = run_drawing(VGA, VGAHI, [] {
        setcolor(YELLOW);
        circle(100, 100, 20);
    });
    const auto& s = run.screen;
    EXPECT_EQ(bounding_box(s, YELLOW), (Box{80, 80, 120, 120}));
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{120, 100}, {80, 100}, {100, 80}, {100, 120}})
        EXPECT_EQ(s.at(x, y), YELLOW) << x << "," << y;
    for (int y = 70; y <= 130; ++y)
        for (int x = 70; x <= 130; ++x)
            if (s.at(x, y) == YELLOW) {
                const double r = std::hypot(x - 100, y - 100);
                // Rounding to whole pixels moves a point off the true circle, so the distance may
                // differ from 20 by up to 0.75.
                EXPECT_NEAR(r, 20, 0.75) << x << "," << y;
                // Mirrored about the centre at 100: x = 85 pairs with 200 - 85 = 115.
                EXPECT_EQ(s.at(200 - x, y), YELLOW);  // symmetric
                EXPECT_EQ(s.at(x, 200 - y), YELLOW);
            }
    // The corners of this square are about 14.1 from the centre, well within the ring, so any
    // yellow here would mean a filled circle.
    EXPECT_EQ(s.count(90, 90, 110, 110, YELLOW), 0);
}

TEST(PcsimPrimitives, CircleOn200LinesIsFlattenedToLookRound) {
    // 640 x 200 on a 4:3 monitor: a pixel is 2.4 times as tall as wide.
    const auto run = run_drawing(EGA, EGALO, [] {
        setcolor(WHITE);
        circle(320, 100, 60);
    });
    // The radius counts in pixel widths: 60 across, and 60 / 2.4 = 25 down, so rows 75 to 125.
    EXPECT_EQ(bounding_box(run.screen, WHITE), (Box{260, 75, 380, 125}));
}

TEST(PcsimPrimitives, FillellipseFillsAndOutlines) {
    const auto run = run_drawing(VGA, VGAHI, [] {
        setcolor(YELLOW);
        setfillstyle(SOLID_FILL, BLUE);
        fillellipse(200, 100, 40, 20);
    });
    const auto& s = run.screen;
    Box all = bounding_box(s, YELLOW);
    EXPECT_EQ(all, (Box{160, 80, 240, 120}));
    EXPECT_EQ(s.at(240, 100), YELLOW);
    EXPECT_EQ(s.at(200, 80), YELLOW);
    EXPECT_EQ(s.at(200, 100), BLUE);
    EXPECT_EQ(s.at(239, 100), BLUE);
    const int area = count_color(s, BLUE) + count_color(s, YELLOW);
    // The radii are taken half a pixel longer, as the outline's pixels reach that far beyond their
    // centres: about 2608 pixels, give or take 60 for the stepped edge.
    EXPECT_NEAR(area, M_PI * 40.5 * 20.5, 60);
    // No gap between the fill and the outline on any row.
    for (int y = 80; y <= 120; ++y) {
        // Starts with left beyond right, so the first painted pixel sets both ends; the scan from
        // 150 to 250 leaves a margin around the ellipse's 160 to 240.
        const Box row_box = [&] {
            Box b{1000, y, -1, y};
            for (int x = 150; x <= 250; ++x)
                if (s.at(x, y) != BLACK) b.left = std::min(b.left, x), b.right = std::max(b.right, x);
            return b;
        }();
        EXPECT_EQ(s.count(row_box.left, y, row_box.right, y, BLACK), 0) << "row " << y;
    }
}

TEST(PcsimPrimitives, ViewportShiftsAndClipsDrawing) {
    const auto run = run_drawing(EGA, EGALO, [] {
        setviewport(100, 50, 199, 99, CLIP_ON);
        setcolor(WHITE);
        line(-50, 10, 300, 10);
        setfillstyle(SOLID_FILL, RED);
        bar(-10, 20, 1000, 30);
        // The sides are some 4000000000 pixels apart, more than a 32-bit int holds, and walking
        // them all would take far too long. Nothing of it may show, so the RED box below stays
        // that of the first bar.
        bar(-2000000000, -2000000000, 2000000000, -1);  // all of it above the viewport: quick
        putpixel(0, 0, GREEN);
        putpixel(100, 0, GREEN);  // just outside
        EXPECT_EQ(getpixel(0, 0), unsigned{GREEN});
        // Makes (96,40) the text's top left corner. The first 8-pixel block then covers screen
        // columns 196 to 203, cut off at 199, and the second lies wholly outside.
        settextjustify(LEFT_TEXT, TOP_TEXT);
        setcolor(YELLOW);
        outtextxy(96, 40, "\xDB\xDB");  // the first block half inside
    });
    const auto& s = run.screen;
    EXPECT_EQ(bounding_box(s, WHITE), (Box{100, 60, 199, 60}));
    EXPECT_EQ(bounding_box(s, RED), (Box{100, 70, 199, 80}));
    EXPECT_EQ(count_color(s, GREEN), 1);
    EXPECT_EQ(s.at(100, 50), GREEN);
    EXPECT_EQ(bounding_box(s, YELLOW), (Box{196, 90, 199, 97}));
}

TEST(PcsimPrimitives, WithoutClippingTheViewportOnlyShifts) {
    const auto run = run_drawing(EGA, EGALO, [] {
        setviewport(100, 50, 199, 99, CLIP_OFF);
        setcolor(WHITE);
        line(-50, 10, 300, 10);
    });
    // The same line as in the clipping test, now whole: -50 + 100 = 50 to 300 + 100 = 400, on row
    // 10 + 50 = 60.
    EXPECT_EQ(bounding_box(run.screen, WHITE), (Box{50, 60, 400, 60}));
}

TEST(PcsimPrimitives, ClearviewportClearsOnlyTheViewport) {
    const auto run = run_drawing(EGA, EGALO, [] {
        setfillstyle(SOLID_FILL, RED);
        // Fills the screen with something other than black first, so that the cleared 20 x 20 =
        // 400 pixels are the only black ones.
        bar(0, 0, 639, 199);
        setviewport(10, 20, 29, 39, CLIP_ON);
        clearviewport();
    });
    EXPECT_EQ(bounding_box(run.screen, BLACK), (Box{10, 20, 29, 39}));
    EXPECT_EQ(count_color(run.screen, BLACK), 400);
}

TEST(PcsimScreenshot, PixelValuesAreColourNumbersAtTheModesResolution) {
    const auto run = run_drawing(EGA, EGALO, [] {
        for (int c = 0; c < 16; ++c) {
            setfillstyle(SOLID_FILL, c);
            // Sixteen bars of 40 columns cover the 640 exactly, one for each colour number.
            bar(c * 40, 0, c * 40 + 39, 199);
        }
    });
    const auto& s = run.screen;
    ASSERT_EQ(s.width, 640);
    ASSERT_EQ(s.height, 200);
    for (int c = 0; c < 16; ++c) EXPECT_EQ(s.count(c * 40, 0, c * 40 + 39, 199, static_cast<uint8_t>(c)), 40 * 200);
    // The default EGA palette.
    ASSERT_EQ(s.palette.size(), 16u);
    // Colour 6 breaks the regular scheme: its green is 85 rather than 170, making it brown instead
    // of dark yellow.
    const std::array<uint8_t, 3> expected[16] = {
        {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
        {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
        {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
    };
    for (int c = 0; c < 16; ++c) EXPECT_EQ(s.palette[c], expected[c]) << "colour " << c;
}

TEST(PcsimScreenshot, PaletteRemapChangesTheShownColourNotThePixel) {
    const auto run = run_drawing(EGA, EGALO, [] {
        setfillstyle(SOLID_FILL, BLUE);
        bar(0, 0, 9, 9);
        // All six bits set give full strength in each component. In 0x24 both red bits are set,
        // 170 + 85 = 255, with green and blue at 0.
        setpalette(BLUE, 0x3F);  // colour 1 now shows white
        setpalette(RED, 0x24);   // rgbRGB 100100: full red
        setbkcolor(GREEN);       // colour 0 shows as green
    });
    const auto& s = run.screen;
    EXPECT_EQ(s.at(0, 0), BLUE);
    EXPECT_EQ(s.at(20, 20), BLACK);
    EXPECT_EQ(s.palette[BLUE], (std::array<uint8_t, 3>{255, 255, 255}));
    EXPECT_EQ(s.palette[RED], (std::array<uint8_t, 3>{255, 0, 0}));
    // setbkcolor changes what entry 0 shows, here the colour of GREEN, while the untouched pixel
    // at (20,20) still reads 0.
    EXPECT_EQ(s.palette[BLACK], (std::array<uint8_t, 3>{0, 170, 0}));
}

TEST(PcsimScreenshot, TwoColourModesStoreEveryColourButBlackAsOne) {
    for (const auto& [driver, mode, height] :
         std::vector<std::tuple<int, int, int>>{{CGA, CGAHI, 200}, {MCGA, MCGAMED, 200}}) {
        const auto run = run_drawing(driver, mode, [] {
            EXPECT_EQ(getmaxcolor(), 1);
            EXPECT_EQ(getcolor(), 1);
            putpixel(1, 1, YELLOW);
            setcolor(RED);
            line(0, 5, 9, 5);
            setpalette(1, 0x04);  // no palette to remap: white stays white
        });
        const auto& s = run.screen;
        ASSERT_EQ(s.height, height);
        EXPECT_EQ(s.at(1, 1), 1);
        EXPECT_EQ(s.count(0, 5, 9, 5, 1), 10);
        // Ten pixels of the line and the single point at (1,1), which the line on row 5 does not
        // touch.
        EXPECT_EQ(count_color(s, 1), 11);
        EXPECT_EQ(s.palette[0], (std::array<uint8_t, 3>{0, 0, 0}));
        EXPECT_EQ(s.palette[1], (std::array<uint8_t, 3>{255, 255, 255}));
    }
}

TEST(PcsimGraphics, InitgraphSetsTheDefaults) {
    const auto run = run_drawing(VGA, VGAHI, [] {
        EXPECT_EQ(getmaxx(), 639);
        EXPECT_EQ(getmaxy(), 479);
        EXPECT_EQ(getmaxcolor(), 15);
        EXPECT_EQ(getcolor(), 15);
        ViewPortType view;
        getviewsettings(&view);
        EXPECT_EQ(view.right, 639);
        EXPECT_EQ(view.bottom, 479);
        EXPECT_EQ(view.clip, CLIP_ON);
        // No fill style has been set, so this shows the default one: 4 x 4 pixels in WHITE.
        bar(0, 0, 3, 3);  // fill SOLID in the maximum colour
    });
    EXPECT_EQ(run.screen.count(0, 0, 3, 3, WHITE), 16);
    EXPECT_EQ(run.trace.front(), "mode VGAHI");
}

TEST(PcsimGraphics, DetectionFollowsTheAdapterAndRefusesWhatItCannotRun) {
    struct Case {
        const char* adapter;
        int driver, mode;
    };
    for (const Case& c : {Case{"vga", VGA, VGAHI}, Case{"ega", EGA, EGAHI}, Case{"cga", CGA, CGAHI},
                          Case{"mcga", MCGA, MCGAHI}, Case{"herc", HERCMONO, HERCMONOHI}}) {
        platform_test::RunOptions options;
        options.adapter = c.adapter;
        // Values no driver or mode in the table has, so a detectgraph that leaves them alone fails
        // the checks.
        int driver = -99, mode = -99;
        platform_test::run_body(
            [&] {
                detectgraph(&driver, &mode);
                return 0;
            },
            "", options);
        EXPECT_EQ(driver, c.driver) << c.adapter;
        EXPECT_EQ(mode, c.mode) << c.adapter;
    }
    platform_test::RunOptions cga;
    cga.adapter = "cga";
    int result = 0;
    // run_body is used because no graphics mode is expected to start: the body calls initgraph
    // itself and has to survive its refusal.
    platform_test::run_body(
        [&] {
            int driver = VGA, mode = VGAHI;
            initgraph(&driver, &mode, "");
            // Read straight after initgraph, since asking for graphresult also resets it; the
            // captured `result` carries the code out of the program.
            result = graphresult();
            return 0;
        },
        "", cga);
    EXPECT_EQ(result, grNotDetected);
    platform_test::RunOptions none;
    none.adapter = "none";
    platform_test::run_body(
        [&] {
            // DETECT leaves the choice to the library, so this covers finding no adapter at all,
            // where the run before asked for a particular driver the adapter lacks.
            int driver = DETECT, mode = 0;
            initgraph(&driver, &mode, "");
            result = graphresult();
            return 0;
        },
        "", none);
    EXPECT_EQ(result, grNotDetected);
}

}  // namespace
