// Drawing at the edges of a viewport: what a primitive draws inside a clipping viewport is
// pixel for pixel what it draws there unclipped, and nothing outside changes. The layer
// draws lines, fills and image rows in one go over the part inside the clip rectangle, so
// every kind of primitive is drawn across each edge and corner, in both pixel layouts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform_run.h"

namespace {

using namespace pcsim;
using platform_test::run_drawing;

// A busy background, so that XOR and the other image operations show what they combine with.
void draw_background() {
    for (int y = 0; y <= getmaxy(); ++y)
        for (int x = 0; x <= getmaxx(); ++x) putpixel(x, y, (x * 7 + y * 3) % 5 == 0 ? (x + y) % 16 : 0);
}

// The viewport the clipped drawings are drawn in.
constexpr int kLeft = 30, kTop = 30, kRight = 150, kBottom = 120;

// A primitive drawn at an offset: (ox, oy) is added to every coordinate it uses.
using Drawing = std::function<void(int ox, int oy)>;

struct ClipCase {
    const char* name;
    Drawing draw;
};

void image_put(int x, int y, int w, int h, int op) {
    // The image is taken from the untouched background, outside the viewport's clipping.
    ViewPortType view;
    getviewsettings(&view);
    std::vector<uint8_t> image(imagesize(0, 0, w - 1, h - 1));
    setviewport(0, 0, getmaxx(), getmaxy(), CLIP_ON);
    getimage(3, 5, 3 + w - 1, 5 + h - 1, image.data());
    setviewport(view.left, view.top, view.right, view.bottom, view.clip);
    putimage(x, y, image.data(), op);
}

std::vector<ClipCase> clip_cases() {
    std::vector<ClipCase> cases = {
        {"solid steep line", [](int ox, int oy) { line(70 + ox, 20 + oy, 90 + ox, 130 + oy); }},
        {"solid shallow line backwards", [](int ox, int oy) { line(160 + ox, 40 + oy, 30 + ox, 60 + oy); }},
        {"dashed diagonal",
         [](int ox, int oy) {
             setlinestyle(DASHED_LINE, 0, NORM_WIDTH);
             line(30 + ox, 30 + oy, 130 + ox, 110 + oy);
         }},
        {"thick diagonal",
         [](int ox, int oy) {
             setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
             line(45 + ox, 120 + oy, 140 + ox, 35 + oy);
         }},
        {"xor steep line",
         [](int ox, int oy) {
             setwritemode(XOR_PUT);
             line(55 + ox, 130 + oy, 45 + ox, 25 + oy);
         }},
    };
    // Lines along rows and columns through each edge, in each style and mode.
    const unsigned kUserPattern = 0x8F31;
    for (int style : {SOLID_LINE, DOTTED_LINE, USERBIT_LINE})
        for (int thickness : {NORM_WIDTH, THICK_WIDTH})
            for (int mode : {COPY_PUT, XOR_PUT})
                cases.push_back({"axis lines", [=](int ox, int oy) {
                                     setlinestyle(style, kUserPattern, thickness);
                                     setwritemode(mode);
                                     line(20 + ox, 40 + oy, 150 + ox, 40 + oy);   // across left and right
                                     line(150 + ox, 70 + oy, 20 + ox, 70 + oy);   // backwards
                                     line(20 + ox, 40 + oy, 20 + ox, 41 + oy);    // two pixels on the left edge
                                     line(60 + ox, 10 + oy, 60 + ox, 130 + oy);   // across top and bottom
                                     line(100 + ox, 130 + oy, 100 + ox, 8 + oy);  // upwards
                                     line(30 + ox, 29 + oy, 30 + ox, 29 + oy);    // one point on the top edge
                                 }});
    for (int fill : {SOLID_FILL, HATCH_FILL, EMPTY_FILL})
        cases.push_back({"bar, polygon and ellipse", [=](int ox, int oy) {
                             setfillstyle(fill, LIGHTRED);
                             bar(20 + ox, 20 + oy, 70 + ox, 50 + oy);
                             const int triangle[] = {90 + ox, 10 + oy, 160 + ox, 90 + oy, 35 + ox, 125 + oy};
                             fillpoly(3, triangle);
                             fillellipse(130 + ox, 120 + oy, 30, 15);
                         }});
    // Images of widths around whole bytes across each edge and corner, with each operation.
    for (int op : {COPY_PUT, XOR_PUT, OR_PUT, AND_PUT, NOT_PUT})
        for (int w : {1, 7, 8, 9, 23})
            cases.push_back({"images", [=](int ox, int oy) {
                                 image_put(kLeft - w / 2 + ox, kTop - 4 + oy, w, 11, op);  // top left corner
                                 image_put(kRight - w / 2 + ox, kBottom - 20 + oy, w, 40,
                                           op);                                // right and bottom edges
                                 image_put(60 + ox, kTop - 1 + oy, w, 3, op);  // top edge
                             }});
    return cases;
}

TEST(PcsimClippedDrawing, InsideTheViewportAsUnclippedAndNothingOutside) {
    for (const auto& [driver, mode] : {std::pair{VGA, VGAHI}, std::pair{CGA, CGAHI}}) {
        for (const ClipCase& c : clip_cases()) {
            SCOPED_TRACE(::testing::Message() << c.name << " in mode " << mode);
            const auto background = run_drawing(driver, mode, draw_background);
            const auto unclipped = run_drawing(driver, mode, [&] {
                draw_background();
                setcolor(YELLOW);
                c.draw(0, 0);
            });
            const auto clipped = run_drawing(driver, mode, [&] {
                draw_background();
                setcolor(YELLOW);
                setviewport(kLeft, kTop, kRight, kBottom, CLIP_ON);
                c.draw(-kLeft, -kTop);
            });
            int differences = 0;
            for (int y = 0; y < clipped.screen.height; ++y)
                for (int x = 0; x < clipped.screen.width; ++x) {
                    const bool inside = x >= kLeft && x <= kRight && y >= kTop && y <= kBottom;
                    const auto& expected = inside ? unclipped.screen : background.screen;
                    if (clipped.screen.at(x, y) != expected.at(x, y) && ++differences <= 3)
                        ADD_FAILURE() << "at " << x << "," << y << ": " << int(clipped.screen.at(x, y)) << ", expected "
                                      << int(expected.at(x, y));
                }
            EXPECT_EQ(differences, 0);
        }
    }
}

TEST(PcsimClippedDrawing, OffTheScreenIsClippedWithoutAViewportClip) {
    // With clipping off, only the screen's edges stop a primitive.
    const auto run = run_drawing(VGA, VGAHI, [] {
        draw_background();
        std::vector<uint8_t> image(imagesize(0, 0, 19, 9));
        getimage(100, 100, 119, 109, image.data());
        setviewport(600, 440, 639, 479, CLIP_OFF);
        setcolor(YELLOW);
        line(0, 20, 100, 20);  // runs off the right edge
        line(20, 0, 20, 100);  // and off the bottom
        putimage(30, 35, image.data(), COPY_PUT);
        setviewport(0, 0, 639, 479, CLIP_OFF);
        getimage(630, 470, 649, 479, image.data());  // half off: reads 0 there
        putimage(0, 0, image.data(), COPY_PUT);
    });
    const auto& s = run.screen;
    EXPECT_EQ(s.count(600, 460, 639, 460, YELLOW), 40);
    EXPECT_EQ(s.count(620, 440, 620, 479, YELLOW), 40);
    EXPECT_EQ(s.count(10, 0, 19, 9, BLACK), 10 * 10);  // the part that was off the screen
    EXPECT_EQ(s.at(0, 0), s.at(630, 470));
}

}  // namespace
