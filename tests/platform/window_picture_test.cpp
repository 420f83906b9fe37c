// What the window sends to the display: the picture at its shown size (rows doubled, cursor
// and pointer drawn in), and only the rows that changed since the frame before.
#include <gtest/gtest.h>

#include "backends/window/window_picture.h"

namespace {

using pcsim::detail::Rgb;
using pcsim::detail::ScreenImage;
using pcsim::detail::WindowPicture;
using Runs = std::vector<std::pair<int, int>>;

ScreenImage screen(int width, int height, bool doubled) {
    ScreenImage image;
    image.width = width;
    image.height = height;
    image.doubled_rows = doubled;
    image.mouse_row_height = doubled ? 2 : 1;
    image.pixels.assign(static_cast<size_t>(width) * height, 1);
    for (int i = 0; i < 16; ++i) image.palette[i] = Rgb{uint8_t(i * 16), 0, 0};
    return image;
}

Runs changed(const WindowPicture& picture) {
    Runs runs;
    for (const auto& run : picture.changed_rows()) runs.emplace_back(run.first, run.count);
    return runs;
}

TEST(PcsimWindowPicture, OnlyTheRowsThatChangedAreSentAgain) {
    WindowPicture picture;
    ScreenImage image = screen(640, 200, true);
    picture.take(image, false);
    EXPECT_EQ(picture.width(), 640);
    EXPECT_EQ(picture.height(), 400);  // every row shown twice
    EXPECT_EQ(changed(picture), (Runs{{0, 400}}));
    picture.take(image, false);
    EXPECT_EQ(changed(picture), Runs{});  // nothing changed, nothing sent
    image.pixels[10 * 640 + 5] = 4;
    image.pixels[11 * 640 + 600] = 4;
    image.pixels[50 * 640] = 2;
    picture.take(image, false);
    EXPECT_EQ(changed(picture), (Runs{{20, 4}, {100, 2}}));
    EXPECT_EQ(picture.row(21)[5], 4);
    EXPECT_EQ(picture.row(22)[600], 4);
    image.palette[3] = Rgb{1, 2, 3};  // a new colour can show anywhere
    picture.take(image, false);
    EXPECT_EQ(changed(picture), (Runs{{0, 400}}));
    picture.redraw_all();
    picture.take(image, false);
    EXPECT_EQ(changed(picture), (Runs{{0, 400}}));
    picture.take(screen(640, 480, false), false);  // a new mode
    EXPECT_EQ(picture.height(), 480);
    EXPECT_EQ(changed(picture), (Runs{{0, 480}}));
}

TEST(PcsimWindowPicture, ThePointerAndTheCursorAreDrawnInAndTheirMovesSent) {
    WindowPicture picture;
    ScreenImage image = screen(640, 200, true);
    image.mouse_pointer = true;
    image.mouse_x = 100;
    image.mouse_y = 50;  // shown at row 100
    picture.take(image, false);
    EXPECT_EQ(picture.row(100)[100], WindowPicture::kPointerBlack);
    EXPECT_EQ(picture.row(102)[101], WindowPicture::kPointerWhite);
    EXPECT_EQ(picture.row(99)[100], 1);
    image.mouse_y = 60;
    picture.take(image, false);
    EXPECT_EQ(changed(picture), (Runs{{100, 16}, {120, 16}}));  // where it was and where it is
    EXPECT_EQ(picture.row(100)[100], 1);

    ScreenImage text = screen(640, 400, false);
    text.text_cursor = true;
    text.cursor_column = 3;
    text.cursor_row = 2;  // under the cell: rows 29 and 30, columns 16..23
    picture.take(text, true);
    EXPECT_EQ(picture.row(29)[16], 7);
    EXPECT_EQ(picture.row(30)[23], 7);
    EXPECT_EQ(picture.row(30)[24], 1);
    picture.take(text, false);  // the blink's dark half
    EXPECT_EQ(changed(picture), (Runs{{29, 2}}));
    EXPECT_EQ(picture.row(29)[16], 1);
}

}  // namespace
