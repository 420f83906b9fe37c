// The picture's place and size in the window, the scaler that fills it, and the mouse's way
// between window pixels and picture pixels in every mode, shape and scaling.
#include <gtest/gtest.h>

#include <vector>

#include "backends/window/window_view.h"
#include "picture_scale.h"

namespace pcsim::detail {
// For the messages of failed expectations.
std::ostream& operator<<(std::ostream& out, const Size& s) { return out << s.w << "x" << s.h; }
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << r.w << "x" << r.h << "+" << r.x << "+" << r.y;
}
}  // namespace pcsim::detail

namespace {

using pcsim::Aspect;
using pcsim::detail::fit_keeping_shape;
using pcsim::detail::PictureScaler;
using pcsim::detail::place_picture;
using pcsim::detail::PointerMap;
using pcsim::detail::Rect;
using pcsim::detail::shaped_size;
using pcsim::detail::Size;
using pcsim::detail::window_size_for;

TEST(PcsimWindowView, TheShapeOfEachModeOnTheMonitor) {
    // Shown pixels: 200-line modes arrive with their rows doubled already.
    EXPECT_EQ(shaped_size({640, 400}, Aspect::Doubled), (Size{640, 400}));
    EXPECT_EQ(shaped_size({640, 350}, Aspect::Doubled), (Size{640, 350}));
    EXPECT_EQ(shaped_size({640, 400}, Aspect::FourThree), (Size{640, 480}));
    EXPECT_EQ(shaped_size({640, 350}, Aspect::FourThree), (Size{640, 480}));
    EXPECT_EQ(shaped_size({720, 348}, Aspect::FourThree), (Size{720, 540}));
}

TEST(PcsimWindowView, ThePictureIsCentredBetweenBlackBars) {
    struct Case {
        Size shaped, window;
        bool whole;
        Rect area;
    };
    const Case cases[] = {
        {{640, 400}, {1280, 800}, true, {0, 0, 1280, 800}},       // the window's own size
        {{640, 400}, {1920, 1080}, true, {320, 140, 1280, 800}},  // fullscreen: twice, bars all round
        {{640, 400}, {1000, 560}, true, {180, 80, 640, 400}},     // once fits, twice does not
        {{640, 400}, {1000, 560}, false, {52, 0, 896, 560}},      // smooth: as large as fits
        {{640, 480}, {1920, 1080}, false, {240, 0, 1440, 1080}},
        {{640, 400}, {400, 400}, true, {0, 75, 400, 250}},      // not even once: smaller, shaped
        {{640, 400}, {1280, 1000}, true, {0, 100, 1280, 800}},  // bars above and below only
    };
    for (const Case& c : cases)
        EXPECT_EQ(place_picture(c.shaped, c.window, c.whole), c.area) << c.shaped << " in " << c.window;
}

TEST(PcsimWindowView, TheWindowStartsAtTheScaleAskedForOrTheLargestThatFits) {
    struct Case {
        Size shaped;
        int scale;
        Size room, window;
    };
    const Case cases[] = {
        {{640, 400}, 0, {1918, 1055}, {1280, 800}},  // 1920 x 1080 less the frame
        {{640, 480}, 0, {1918, 1055}, {1280, 960}},
        {{640, 400}, 0, {1022, 743}, {640, 400}},    // 1024 x 768
        {{640, 400}, 3, {1918, 1055}, {1280, 800}},  // asked for more than fits
        {{640, 400}, 1, {1918, 1055}, {640, 400}},
        {{640, 480}, 0, {630, 400}, {533, 400}},  // not even once: as large as fits
    };
    for (const Case& c : cases)
        EXPECT_EQ(window_size_for(c.shaped, c.scale, c.room), c.window) << c.shaped << " scale " << c.scale;
    EXPECT_EQ(fit_keeping_shape({640, 400}, {100, 100}), (Size{100, 62}));
}

// A mouse position the program sets is shown at the middle of its pixel, and the window
// pixel there maps back to the same position: the host's pointer put there by the layer
// leaves the mouse where the program put it.
TEST(PcsimWindowView, EveryMousePositionComesBackFromTheWindowPixelItIsShownAt) {
    struct Case {
        Size screen;     // the mode's pixels
        int row_height;  // picture rows to a mouse row
        Size window;
        Aspect aspect;
        bool whole;
    };
    const Case cases[] = {
        {{640, 200}, 2, {1280, 800}, Aspect::Doubled, true},
        {{640, 200}, 2, {1920, 1080}, Aspect::Doubled, true},  // fullscreen, bars
        {{640, 200}, 2, {1000, 700}, Aspect::Doubled, false},  // smooth
        {{640, 200}, 2, {1920, 1080}, Aspect::FourThree, false},
        {{640, 480}, 1, {1280, 960}, Aspect::Doubled, true},
        {{640, 480}, 1, {1500, 1000}, Aspect::Doubled, false},
        {{640, 350}, 1, {900, 700}, Aspect::FourThree, false},
        {{640, 200}, 2, {650, 410}, Aspect::Doubled, false},  // a little over once
    };
    for (const Case& c : cases) {
        const Size picture{c.screen.w, c.screen.h * c.row_height};
        const Rect area = place_picture(shaped_size(picture, c.aspect), c.window, c.whole);
        const PointerMap map(area, picture);
        int wrong = 0;
        for (int y = 0; y < c.screen.h; ++y)
            for (int x = 0; x < c.screen.w; x += 7) {
                int wx = 0, wy = 0, px = 0, py = 0;
                map.to_window(x + 0.5, (y + 0.5) * c.row_height, &wx, &wy);
                map.to_picture(wx, wy, &px, &py);
                if (px != x || py / c.row_height != y) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.screen << " in " << c.window;
    }
}

TEST(PcsimWindowView, PointsOnTheBarsGiveThePicturesEdge) {
    const Rect area = place_picture({640, 400}, {1920, 1080}, true);  // 1280 x 800 at (320, 140)
    const PointerMap map(area, {640, 400});
    int px = -1, py = -1;
    map.to_picture(0, 0, &px, &py);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 0);
    map.to_picture(1919, 1079, &px, &py);
    EXPECT_EQ(px, 639);
    EXPECT_EQ(py, 399);
    map.to_picture(320 + 201, 140 + 99, &px, &py);  // inside: two window pixels a picture pixel
    EXPECT_EQ(px, 100);
    EXPECT_EQ(py, 49);
}

// Colour numbers 0..3 shown as these.
const uint32_t kColours[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x0000FF};

std::vector<uint32_t> scaled_row(const PictureScaler& s, const std::vector<uint8_t>& picture, int y) {
    std::vector<uint32_t> out(static_cast<size_t>(s.out().w));
    s.draw_row(y, picture.data(), kColours, out.data());
    return out;
}

TEST(PcsimPictureScaler, WholeScalesMakeBlocksOfThePicturesPixels) {
    const std::vector<uint8_t> picture = {0, 1, 2, 3, 3, 2};  // 3 x 2
    PictureScaler s;
    s.set_sizes({3, 2}, {6, 6});
    EXPECT_TRUE(s.whole());
    EXPECT_EQ(scaled_row(s, picture, 0),
              (std::vector<uint32_t>{0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF0000, 0xFFFF0000}));
    EXPECT_EQ(scaled_row(s, picture, 5)[0], 0xFF0000FFu);
    EXPECT_FALSE(s.repeats_previous(0));
    EXPECT_TRUE(s.repeats_previous(1));
    EXPECT_TRUE(s.repeats_previous(2));
    EXPECT_FALSE(s.repeats_previous(3));
    std::vector<uint8_t> numbers(6);
    s.draw_number_row(4, picture.data(), numbers.data());
    EXPECT_EQ(numbers, (std::vector<uint8_t>{3, 3, 3, 3, 2, 2}));
    int begin = 0, end = 0;
    s.output_rows(1, 1, &begin, &end);  // picture row 1 is output rows 3..5
    EXPECT_EQ(begin, 3);
    EXPECT_EQ(end, 6);
}

// 400 rows to 480 (the 4:3 shape): six output rows for five, the rows between mixed by how
// much of each they cover; a plain area stays plain.
TEST(PcsimPictureScaler, OtherSizesMixOnlyAtTheEdgesBetweenPixels) {
    std::vector<uint8_t> picture(5, 0);
    picture[2] = 1;  // a white row between black ones, 1 x 5
    PictureScaler s;
    s.set_sizes({1, 5}, {1, 6});
    EXPECT_FALSE(s.whole());
    // Output row y covers picture rows [5y / 6, 5(y + 1) / 6): rows 2 and 3 are 3/5 white.
    const uint32_t expected[] = {0xFF000000, 0xFF000000, 0xFF999999, 0xFF999999, 0xFF000000, 0xFF000000};
    for (int y = 0; y < 6; ++y) EXPECT_EQ(scaled_row(s, picture, y)[0], expected[y]) << y;
    int begin = 0, end = 0;
    s.output_rows(2, 1, &begin, &end);
    EXPECT_EQ(begin, 2);
    EXPECT_EQ(end, 4);

    std::vector<uint8_t> plain(640 * 400, 2);
    s.set_sizes({640, 400}, {1440, 1080});
    for (int y : {0, 1, 539, 1079})
        for (uint32_t c : scaled_row(s, plain, y)) ASSERT_EQ(c, 0xFFFF0000u) << y;
    // Smaller than the picture: each output pixel averages those it covers.
    std::vector<uint8_t> stripes = {1, 0, 1, 0};  // 4 x 1
    s.set_sizes({4, 1}, {2, 1});
    EXPECT_EQ(scaled_row(s, stripes, 0), (std::vector<uint32_t>{0xFF808080, 0xFF808080}));
}

}  // namespace
