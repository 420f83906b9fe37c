// The layer's PNG encoder: what it writes, libpng reads back pixel for pixel, for pictures of
// runs, of rows repeating the row above and of noise, with a palette and in RGB.
#include "png_encoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "platform_run.h"

namespace {

using kalvemont_test::read_png;
using kalvemont_test::ScratchFolder;
using kalvemont_test::write_file;
using pcsim::detail::encode_png;
using pcsim::detail::PngPicture;

// Round trips for encode_png: make() generates a picture as plain bytes, as_png() wraps it as rows
// fetched through a callback, and the encoded result, decoded again, must hold the same bytes.
// Both tests draw on pictures(), one with a byte a pixel and a palette of 16 colours, the other
// with three bytes a pixel and no palette. The palette test goes through a file in a scratch
// folder, while the RGB test decodes from memory with libpng itself.
struct Picture {
    int width, height;
    std::vector<uint8_t> bytes;  // row after row
};

// Pictures of `samples` bytes a pixel below `values`, made by `value(x, y, noise)`.
template <typename Value>
Picture make(int width, int height, int samples, Value value) {
    Picture p{width, height, {}};
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * samples; ++x) {
            // Fixed seed and 32-bit wrap-around make the noise the same on each run. The upper
            // half is handed out because the low bits of such a generator repeat after short
            // periods.
            noise = noise * 1103515245u + 12345u;
            p.bytes.push_back(static_cast<uint8_t>(value(x, y, noise >> 16)));
        }
    return p;
}

// The row callback keeps a reference to `p`, so the Picture must outlive the PngPicture made from
// it.
PngPicture as_png(const Picture& p, size_t samples) {
    return PngPicture{p.width,
                      p.height,
                      [&p, samples](int y, uint8_t* out) {
                          // A row is counted in bytes: 37 pixels of 3 samples make 111, so row 2
                          // starts at byte 222.
                          const size_t row = static_cast<size_t>(p.width) * samples;
                          std::copy_n(&p.bytes[row * static_cast<size_t>(y)], row, out);
                      },
                      {}};
}

// `values` may be at most 256, as make() narrows to a byte. At three samples the 11000-pixel rows
// take 33000 bytes, past deflate's window of 32768.
std::vector<Picture> pictures(int samples, int values) {
    return {
        make(640, 200, samples, [](int, int, uint32_t) { return 0; }),
        make(1, 1, samples, [values](int, int, uint32_t) { return values - 1; }),
        make(37, 23, samples, [values](int, int, uint32_t n) { return n % values; }),
        make(1000, 7, samples, [values](int x, int, uint32_t) { return x / 300 % values; }),
        make(64, 50, samples, [values](int x, int, uint32_t) { return x * 7 % values; }),  // rows as the row above
        make(3, 100, samples, [values](int, int y, uint32_t) { return y / 10 % values; }),
        // Rows longer than deflate looks back: no row above to repeat.
        make(11000, 3, samples, [values](int x, int, uint32_t) { return x / 5000 % values; }),
    };
}

TEST(PcsimPngEncoder, PaletteColourNumbersAndColoursReadBackAsWritten) {
    ScratchFolder folder;
    std::vector<std::array<uint8_t, 3>> palette;
    for (int i = 0; i < 16; ++i)
        palette.push_back({static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i)});
    for (const Picture& p : pictures(1, 16)) {
        PngPicture png = as_png(p, 1);
        png.palette = palette;
        write_file("p.png", encode_png(png));
        const auto image = read_png("p.png");
        ASSERT_EQ(image.width, p.width);
        ASSERT_EQ(image.height, p.height);
        EXPECT_EQ(image.palette, palette);
        EXPECT_EQ(image.pixels, p.bytes) << p.width << " x " << p.height;
    }
}

TEST(PcsimPngEncoder, RgbReadsBackAsWritten) {
    for (const Picture& p : pictures(3, 256)) {
        const std::string bytes = encode_png(as_png(p, 3));
        png_image image{};
        // libpng refuses an image whose version is not set before the read begins.
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
        EXPECT_EQ(image.format & PNG_FORMAT_FLAG_COLORMAP, 0u);
        // The format is chosen before the buffer is sized, since PNG_IMAGE_SIZE works from it:
        // three bytes a pixel here. The stride of 0 below means rows without padding, as in
        // `p.bytes`.
        image.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
        EXPECT_EQ(static_cast<int>(image.width), p.width);
        EXPECT_EQ(pixels, p.bytes) << p.width << " x " << p.height;
    }
}

}  // namespace
