// The shaded tails in the screenshot: under the curve outside the limits everything has the
// foreground colour, under it inside the limits nothing does, and nothing above the curve is
// shaded. The limit lines rise from the base line to the middle of the screen only.
#include <gtest/gtest.h>

#include "tolmeric_runs.h"

namespace {

using kalvemont_test::Image;
using tolmeric_test::run;

struct Geometry {
    int width, base, lsl, usl, centre, middle;
    explicit Geometry(const Image& image)
        : width(image.width - 1),
          base((image.height - 1) * 3 / 4),
          lsl(width / 2 - width / 4),
          usl(width / 2 + width / 4),
          centre(width / 2),
          middle((image.height - 1) / 2) {}
};

// The highest pixel of the curve in a column, looked for below the middle of the screen
// (above it are the figures); -1 when the column has none there.
int curve_top(const Image& image, const Geometry& g, int column, uint8_t fg) {
    for (int y = g.middle + 1; y <= g.base; ++y)
        if (image.at(column, y) == fg) return y;
    return -1;
}

// Checks every column and returns how many outside the limits are shaded more than two
// pixels high (so a test can tell that there was something to shade).
int expect_tails_shaded(const Image& image, uint8_t fg, const std::string& label) {
    const Geometry g(image);
    int shaded = 0;
    for (int c = 0; c <= g.width; ++c) {
        if (c == g.lsl || c == g.usl || c == g.centre) continue;
        const int top = curve_top(image, g, c, fg);
        if (top < 0) continue;
        EXPECT_NE(image.at(c, top - 1), fg) << label << ": above the curve, column " << c;
        const bool outside = c < g.lsl || c > g.usl;
        if (outside) {
            EXPECT_EQ(image.count(c, top, c, g.base, fg), g.base - top + 1) << label << ": tail, column " << c;
            if (g.base - top > 2) ++shaded;
        } else {
            int bottom = top;
            while (bottom < g.base && image.at(c, bottom + 1) == fg) ++bottom;
            EXPECT_EQ(image.count(c, bottom + 1, c, g.base, fg), 0) << label << ": inside, column " << c;
        }
        EXPECT_EQ(image.at(c, g.base + 1), fg) << label << ": base line, column " << c;
    }
    for (const int x : {g.lsl, g.usl}) {
        EXPECT_EQ(image.count(x, g.middle + 1, x, g.base + 1, fg), g.base - g.middle + 1) << label << ": limit " << x;
        EXPECT_EQ(image.count(x, g.middle - 10, x, g.middle, fg), 0) << label << ": erased limit " << x;
    }
    return shaded;
}

TEST(TolmericShading, TailsOutsideTheLimitsAreFilledOnEveryAdapter) {
    for (const char* adapter : {"vga", "ega", "cga"}) {
        // A wide process: both tails stand well above the base line.
        const auto result = run("y0<Enter>6<Enter>3<Enter>2<Enter>", adapter);
        ASSERT_EQ(result.status, 3) << adapter;  // left waiting at the next mean
        const uint8_t fg = std::string(adapter) == "cga" ? 1 : 15;
        EXPECT_GT(expect_tails_shaded(result.screen, fg, adapter), result.screen.width / 8) << adapter;
    }
}

TEST(TolmericShading, MeanBeyondTheUpperLimitShadesOnlyUnderTheCurve) {
    // The curve is still high at the right edge of the screen; the shading stays under it.
    const auto result = run("y0<Enter>6<Enter>8<Enter>1<Enter>");
    ASSERT_EQ(result.status, 3);
    EXPECT_GT(expect_tails_shaded(result.screen, 15, "mean 8"), 100);
    const Geometry g(result.screen);
    EXPECT_EQ(result.screen.count(g.usl + 1, 100, g.width, g.middle, 15), 0);  // above the curve
}

TEST(TolmericShading, PlainCurveIsBlackOnWhiteWithoutLimitsOrShading) {
    const auto result = run("n0<Enter>6<Enter>3<Enter>2<Enter>");
    ASSERT_EQ(result.status, 3);  // waiting for a key after the plot
    const Image& image = result.screen;
    const Geometry g(image);
    const std::array<uint8_t, 3> white{255, 255, 255}, black{0, 0, 0};
    EXPECT_EQ(image.palette[0], white);
    EXPECT_EQ(image.palette[12], black);
    EXPECT_EQ(image.count(0, g.base + 1, g.width, g.base + 1, 12), g.width + 1);  // the base line
    for (int c = 0; c <= g.width; ++c) {
        const int top = curve_top(image, g, c, 12);
        ASSERT_GE(top, 0) << c;
        if (top < g.base - 2) {
            EXPECT_EQ(image.at(c, g.base), 0) << "nothing shaded, column " << c;
        }
    }
    EXPECT_EQ(image.count(g.lsl, 0, g.lsl, g.base - 30, 12), 0);  // no limit lines
    EXPECT_EQ(image.count(0, 0, g.width, g.middle, 12), 0);       // no figures
}

}  // namespace
