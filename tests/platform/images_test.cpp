// Screen images: imagesize, the byte layout of getimage in both pixel layouts, and putimage
// with each operation.
#include <gtest/gtest.h>

#include <vector>

#include "platform_run.h"

namespace {

using namespace pcsim;
using platform_test::count_color;
using platform_test::run_drawing;

// Width and height count pixels, while the corners passed to imagesize are inclusive, hence the "-
// 1" where they are worked out.
struct SizeCase {
    int driver, mode;
    int width, height;
    unsigned bytes;
};

// The size is 4 header bytes, the rows, and 2 trailing bytes. A row is the width divided by 8,
// rounded up, and the sixteen-colour modes store it four times. So 640 x 51 in CGAHI gives 80 * 51
// + 6 = 4086, and 9 x 3 needs 2 bytes a row, giving 12. At 640 x 480 in VGAHI the sum is 153606,
// which does not fit in 16 bits, so 0xFFFF is expected.
TEST(PcsimImages, ImagesizeForBothPixelLayouts) {
    const SizeCase cases[] = {
        {CGA, CGAHI, 640, 51, 4086},  // the bottom panel of the factory pictures
        {CGA, CGAHI, 14, 14, 34},     // an empty conveyor slot
        {CGA, CGAHI, 1, 1, 7},
        {CGA, CGAHI, 9, 3, 12},  // rows padded to whole bytes
        {EGA, EGALO, 640, 51, 6 + 4 * 51 * 80},
        {EGA, EGALO, 13, 5, 6 + 4 * 5 * 2},
        {VGA, VGAHI, 640, 480, 0xFFFF},  // more than 64 KB cannot be reported
    };
    for (const SizeCase& c : cases) {
        unsigned forwards = 0, backwards = 0;
        run_drawing(c.driver, c.mode, [&] {
            forwards = imagesize(10, 0, 10 + c.width - 1, c.height - 1);
            backwards = imagesize(10 + c.width - 1, c.height - 1, 10, 0);
        });
        EXPECT_EQ(forwards, c.bytes) << c.width << " x " << c.height << " in mode " << c.mode;
        EXPECT_EQ(backwards, c.bytes);
    }
}

TEST(PcsimImages, TwoColourLayoutIsOneBitAPixelLeftmostInTheTopBit) {
    std::vector<uint8_t> bytes;
    run_drawing(CGA, CGAHI, [&] {
        putpixel(20, 10, 1);
        putpixel(29, 11, 1);
        putpixel(27, 10, 1);
        // The 0xEE filling shows up any byte that getimage leaves unwritten, including the last
        // two, which must become 0.
        bytes.assign(imagesize(20, 10, 29, 11), 0xEE);
        getimage(20, 10, 29, 11, bytes.data());
    });
    // The header holds width - 1 and height - 1, low byte first. In row 0, pixels 0 and 7 set the
    // top and bottom bits, 0x81. In row 1, pixel 9 is the second bit of the second byte, 0x40.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{9, 0, 1, 0, 0x81, 0x00, 0x00, 0x40, 0, 0}));
}

TEST(PcsimImages, SixteenColourLayoutHoldsFourPlanesARow) {
    std::vector<uint8_t> bytes;
    run_drawing(EGA, EGALO, [&] {
        putpixel(0, 0, 1);   // plane 0
        putpixel(1, 0, 2);   // plane 1
        putpixel(2, 0, 12);  // planes 2 and 3
        putpixel(0, 1, 15);
        bytes.assign(imagesize(0, 0, 2, 1), 0xEE);
        getimage(0, 0, 2, 1, bytes.data());
    });
    EXPECT_EQ(bytes, (std::vector<uint8_t>{2, 0, 1, 0,              // width - 1, height - 1
                                           0x80, 0x40, 0x20, 0x20,  // row 0, planes 0..3
                                           0x80, 0x80, 0x80, 0x80,  // row 1
                                           0, 0}));
}

// A picture with every colour in an odd-sized block, drawn at (x, y).
void draw_sample(int x, int y, int colors) {
    // Steps of 3 give 13 different colours along a row when colors is 16; with 2 colours the
    // result is a checkerboard.
    for (int dy = 0; dy < 7; ++dy)
        for (int dx = 0; dx < 13; ++dx) putpixel(x + dx, y + dy, (dx * 3 + dy * 5) % colors);
}

TEST(PcsimImages, GetimageThenPutimageCopiesThePictureExactly) {
    for (const auto& [driver, mode, colors] :
         std::vector<std::tuple<int, int, int>>{{CGA, CGAHI, 2}, {EGA, EGALO, 16}, {VGA, VGAHI, 16}}) {
        // The init capture makes an ordinary variable of colors, because C++17 does not let a
        // lambda capture a structured binding.
        const auto run = run_drawing(driver, mode, [&, colors = colors] {
            draw_sample(3, 5, colors);
            std::vector<uint8_t> picture(imagesize(3, 5, 15, 11));
            getimage(3, 5, 15, 11, picture.data());
            // The target lies inside a bar of colour 1, so a write past the picture's edges would
            // show as a changed pixel.
            setfillstyle(SOLID_FILL, 1);
            bar(190, 90, 230, 120);
            putimage(200, 100, picture.data(), COPY_PUT);
        });
        const auto& s = run.screen;
        for (int dy = 0; dy < 7; ++dy)
            for (int dx = 0; dx < 13; ++dx)
                ASSERT_EQ(s.at(200 + dx, 100 + dy), s.at(3 + dx, 5 + dy))
                    << "mode " << mode << " at " << dx << "," << dy;
        // Nothing beyond the picture was written, not even the padding of its rows.
        EXPECT_EQ(s.count(213, 100, 216, 106, 1), 4 * 7);
        // The picture ends at row 106, so row 107 must still hold the bar's colour.
        EXPECT_EQ(s.count(200, 107, 212, 107, 1), 13);
    }
}

TEST(PcsimImages, PutimageOperationsCombinePixelByPixel) {
    // With 5 on the screen and 3 in the picture, XOR gives 0110, OR 0111 and AND 0001. NOT_PUT
    // inverts the picture's four bits to 1100 and ignores the old pixel.
    struct OpCase {
        int op;
        uint8_t expected;
    };
    // Old pixel 0101 (5), picture pixel 0011 (3).
    for (const OpCase& c :
         {OpCase{COPY_PUT, 3}, OpCase{XOR_PUT, 6}, OpCase{OR_PUT, 7}, OpCase{AND_PUT, 1}, OpCase{NOT_PUT, 12}}) {
        const auto run = run_drawing(EGA, EGALO, [&] {
            putpixel(0, 0, 3);
            std::vector<uint8_t> picture(imagesize(0, 0, 0, 0));
            getimage(0, 0, 0, 0, picture.data());
            putpixel(10, 10, 5);
            putimage(10, 10, picture.data(), c.op);
        });
        EXPECT_EQ(run.screen.at(10, 10), c.expected) << "op " << c.op;
    }
}

TEST(PcsimImages, XorTwiceRestoresTheScreen) {
    const auto run = run_drawing(EGA, EGALO, [] {
        draw_sample(0, 0, 16);
        std::vector<uint8_t> picture(imagesize(0, 0, 12, 6));
        getimage(0, 0, 12, 6, picture.data());
        setfillstyle(SOLID_FILL, LIGHTRED);
        bar(100, 50, 140, 70);
        putimage(105, 55, picture.data(), XOR_PUT);
        putimage(105, 55, picture.data(), XOR_PUT);
    });
    // The picture covers 105..117 by 55..61, wholly within the bar, whose inclusive corners make
    // it 41 x 21 pixels.
    EXPECT_EQ(run.screen.count(100, 50, 140, 70, LIGHTRED), 41 * 21);
}

TEST(PcsimImages, PutimageIsClippedToTheViewportAndScreen) {
    const auto run = run_drawing(CGA, CGAHI, [] {
        setfillstyle(SOLID_FILL, 1);
        bar(0, 0, 19, 19);
        std::vector<uint8_t> picture(imagesize(0, 0, 19, 19));
        getimage(0, 0, 19, 19, picture.data());
        // Erasing the source leaves only what putimage draws to be counted at the end.
        setfillstyle(SOLID_FILL, 0);
        bar(0, 0, 19, 19);
        putimage(630, 190, picture.data(), COPY_PUT);  // hangs off the screen's corner
        // This comes after the first putimage because coordinates are relative to the viewport
        // from here on: -5 becomes 95 on the screen.
        setviewport(100, 100, 109, 109, CLIP_ON);
        putimage(-5, -5, picture.data(), COPY_PUT);  // hangs off the viewport
    });
    const auto& s = run.screen;
    EXPECT_EQ(s.count(630, 190, 639, 199, 1), 100);
    EXPECT_EQ(s.count(100, 100, 109, 109, 1), 100);
    // Two visible parts of 10 x 10 make 200, so a larger total would mean pixels spilled outside
    // the clipping edges.
    EXPECT_EQ(count_color(s, 1), 200);
}

TEST(PcsimImages, ABlankPictureFromTheClearedScreenIsAllZero) {
    std::vector<uint8_t> blank;
    run_drawing(CGA, CGAHI, [&] {
        blank.assign(imagesize(0, 0, 13, 13), 0xEE);
        getimage(0, 0, 13, 13, blank.data());
    });
    ASSERT_EQ(blank.size(), 34u);
    EXPECT_EQ(blank[0], 13);
    EXPECT_EQ(blank[2], 13);
    for (size_t i = 4; i < blank.size(); ++i) EXPECT_EQ(blank[i], 0) << i;
}

TEST(PcsimImages, TooLargeAGetimageIsRefused) {
    int result = grOk;
    std::vector<uint8_t> guard(8, 0xEE);
    run_drawing(VGA, VGAHI, [&] {
        getimage(0, 0, 639, 479, guard.data());  // must not write 150 KB into 8 bytes
        // Read right after the call, as graphresult reports the latest error and then resets it.
        result = graphresult();
    });
    EXPECT_EQ(result, grError);
    EXPECT_EQ(guard, std::vector<uint8_t>(8, 0xEE));
}

}  // namespace
