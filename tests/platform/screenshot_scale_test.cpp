// Screenshots for handouts: PCSIM_SCREENSHOT_SCALE writes the end-of-run screenshot and each
// <shot> N times the picture in the shape a monitor gives it; the mode's own resolution stays
// the default.
#include <gtest/gtest.h>
#include <png.h>

#include <functional>
#include <string>

#include "platform_run.h"

namespace {

using kalvemont_test::Image;
using kalvemont_test::read_png;
using kalvemont_test::ScratchFolder;

const std::function<void()>* g_draw = nullptr;

int drawing_entry(int, char**) {
    int driver = pcsim::EGA, mode = pcsim::EGALO;
    pcsim::initgraph(&driver, &mode, "");
    (*g_draw)();
    pcsim::getch();  // the <shot> is taken here, then the script is used up
    return 0;
}

// Runs `draw` on the EGA's 640 x 200 screen with screenshots at `scale` in `aspect`: the
// end-of-run screenshot end.png and a scripted shot.png.
void run_with(int scale, pcsim::Aspect aspect, const std::function<void()>& draw) {
    pcsim::Settings settings;
    settings.video = pcsim::Video::Headless;
    settings.keys = "<shot shot.png>";
    settings.screenshot_path = "end.png";
    settings.screenshot_scale = scale;
    settings.aspect = aspect;
    g_draw = &draw;
    pcsim::run_program(settings, drawing_entry, 0, nullptr);
    g_draw = nullptr;
}

// A red pixel at (10, 5) and a white row at y 100.
void marks() {
    pcsim::putpixel(10, 5, pcsim::RED);
    pcsim::setcolor(pcsim::WHITE);
    pcsim::line(0, 100, 639, 100);
}

struct Rgb {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::array<uint8_t, 3> at(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

// Any PNG as RGB, and whether it was stored with a palette.
Rgb read_rgb(const std::string& path, bool* palette) {
    Rgb out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    *palette = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    image.format = PNG_FORMAT_RGB;
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) return Rgb{};
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return out;
}

TEST(PcsimScreenshotScale, WholeTimesThePictureWithItsRowsDoubledKeepTheColourNumbers) {
    ScratchFolder folder;
    for (int scale : {1, 3}) {
        run_with(scale, pcsim::Aspect::Doubled, marks);
        for (const char* name : {"end.png", "shot.png"}) {
            const Image image = read_png(name);
            ASSERT_EQ(image.width, 640 * scale) << name;
            ASSERT_EQ(image.height, 400 * scale) << name;
            // The red pixel of the mode is a block of scale x 2 scale pixels.
            EXPECT_EQ(image.count(10 * scale, 10 * scale, 11 * scale - 1, 12 * scale - 1, pcsim::RED),
                      2 * scale * scale);
            EXPECT_EQ(image.count(0, 0, image.width - 1, image.height - 1, pcsim::RED), 2 * scale * scale) << name;
            EXPECT_EQ(image.count(0, 200 * scale, image.width - 1, 202 * scale - 1, pcsim::WHITE),
                      640 * 2 * scale * scale);
        }
    }
}

TEST(PcsimScreenshotScale, TheModesOwnResolutionStaysTheDefault) {
    ScratchFolder folder;
    run_with(pcsim::kScreenshotAsMode, pcsim::Aspect::FourThree, marks);
    EXPECT_EQ(read_png("end.png").height, 200);
    EXPECT_EQ(read_png("shot.png").height, 200);
    // Headless there is no window to follow: the picture once, in its shape.
    run_with(pcsim::kScreenshotAsWindow, pcsim::Aspect::Doubled, marks);
    EXPECT_EQ(read_png("end.png").height, 400);
}

// 4:3 stretches 200 rows to 480 (2.4 rows each): colours are mixed where a row of the
// picture ends inside an output row, so the file holds RGB.
TEST(PcsimScreenshotScale, FourThreeIsSmoothScaledToTheMonitorsShape) {
    ScratchFolder folder;
    run_with(2, pcsim::Aspect::FourThree, marks);
    bool palette = true;
    const Rgb image = read_rgb("end.png", &palette);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 960);
    EXPECT_FALSE(palette);
    // Row 100 of the mode covers output rows 480 to 484.8: white in the middle, a blend
    // at its lower edge, black around it.
    EXPECT_EQ(image.at(300, 478), (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(image.at(300, 482), (std::array<uint8_t, 3>{255, 255, 255}));
    const auto edge = image.at(300, 484);
    EXPECT_GT(edge[0], 100);
    EXPECT_LT(edge[0], 255);
    EXPECT_EQ(image.at(300, 486), (std::array<uint8_t, 3>{0, 0, 0}));
    // The red pixel (10, 5): output columns 20 and 21, rows 24 to 28.8.
    EXPECT_EQ(image.at(20, 26), (std::array<uint8_t, 3>{0xAA, 0, 0}));
}

}  // namespace
