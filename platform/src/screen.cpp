// The picture on the monitor, for the window and for screenshots.
#include <cstring>

#include "font.h"
#include "machine_state.h"
#include "picture_scale.h"
#include "screen_image.h"

namespace pcsim::detail {
namespace {

// The 16 text colours, which are also the EGA's default palette.
constexpr uint8_t kTextColors[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// For 20 (010100 in binary) red has its strong bit, 0xAA, green its weak one, 0x55, and blue
// neither, which is brown. 63 sets both bits of each gun, and 0xAA + 0x55 gives 0xFF.
Rgb ega_rgb(uint8_t c) {
    // Six bits rgbRGB: the upper-case bits give two thirds of a gun, the lower-case one third.
    const auto gun = [c](int strong, int weak) {
        return static_cast<uint8_t>(((c >> strong) & 1) * 0xAA + ((c >> weak) & 1) * 0x55);
    };
    return Rgb{gun(2, 5), gun(1, 4), gun(0, 3)};
}

void compose_text(ScreenImage& image) {
    const ConsoleState& con = machine().console;
    image.width = 640;
    image.height = 400;
    // The doubling is already in these 400 rows, so shown_size must not double them again.
    image.doubled_rows = false;
    image.mouse_row_height = 2;
    image.pixels.assign(640 * 400, 0);
    for (int i = 0; i < 16; ++i) image.palette[i] = ega_rgb(kTextColors[i]);
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            const uint8_t ch = con.chars[row * 80 + col], attr = con.attrs[row * 80 + col];
            // The low four bits are the foreground and bits 4 to 6 the background; bit 7 is
            // dropped. 0x9E gives foreground 14 on background 1.
            const uint8_t fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
            const uint8_t* glyph = glyph8x8(ch);
            for (int gy = 0; gy < 16; ++gy) {
                const uint8_t bits = glyph[gy / 2];
                // The cell at row 1, column 2 (both from 0) starts at 16 * 640 + 16 = 10256.
                uint8_t* out = &image.pixels[static_cast<size_t>(row * 16 + gy) * 640 + col * 8];
                for (int gx = 0; gx < 8; ++gx) out[gx] = (bits & (0x80 >> gx)) ? fg : bg;
            }
        }
    }
}

}  // namespace

void compose_screen(ScreenImage& image) {
    const Machine& m = machine();
    const GraphicsState& g = m.graphics;
    // Cleared first because the graphics path below does not set it, and a reused image could
    // carry it over from text mode.
    image.text_cursor = false;
    image.mouse_pointer = m.mouse.present && m.mouse.visible;
    image.mouse_x = m.mouse.x;
    image.mouse_y = m.mouse.y;
    // An active screen without a mode shows the text too, which keeps the reads of g.mode below
    // from a null pointer.
    if (!g.active || !g.mode) {
        compose_text(image);
        image.text_cursor = m.console.cursor_visible;
        image.cursor_column = m.console.column;
        image.cursor_row = m.console.row;
        return;
    }
    image.width = g.mode->width;
    image.height = g.mode->height;
    image.doubled_rows = g.mode->height <= 200;
    image.mouse_row_height = image.doubled_rows ? 2 : 1;
    image.pixels = g.pixels;
    // With two colours any number but 0 shows white, whatever g.palette holds.
    if (g.mode->colors == 2) {
        for (auto& c : image.palette) c = Rgb{0xFF, 0xFF, 0xFF};
        image.palette[0] = Rgb{0, 0, 0};
    } else {
        for (int i = 0; i < 16; ++i) image.palette[i] = ega_rgb(g.palette[i]);
    }
}

// Writes the stored rows as they are, so a 200-line mode gives a file 200 rows high.
bool write_png(const std::string& path, const ScreenImage& image) {
    return write_png_rows(path, image.width, image.height, &image.palette, [&image](int y, uint8_t* out) {
        std::memcpy(out, &image.pixels[static_cast<size_t>(y) * image.width], static_cast<size_t>(image.width));
    });
}

bool write_scaled_png(const std::string& path, const ScreenImage& image, Size size) {
    // From the mode's own rows: doubling them is part of the output's size.
    PictureScaler scaler;
    scaler.set_sizes(Size{image.width, image.height}, size);
    if (scaler.whole())
        return write_png_rows(path, size.w, size.h, &image.palette,
                              [&](int y, uint8_t* out) { scaler.draw_number_row(y, image.pixels.data(), out); });
    uint32_t colours[16];
    // Packed as 0xRRGGBB, so 0xAA, 0x55, 0 becomes 0xAA5500; the row callback below takes the
    // bytes apart in the same order.
    for (int i = 0; i < 16; ++i) colours[i] = image.palette[i].r << 16 | image.palette[i].g << 8 | image.palette[i].b;
    std::vector<uint32_t> line(static_cast<size_t>(size.w));
    return write_png_rows(path, size.w, size.h, nullptr, [&](int y, uint8_t* out) {
        scaler.draw_row(y, image.pixels.data(), colours, line.data());
        for (int x = 0; x < size.w; ++x) {
            out[3 * x] = static_cast<uint8_t>(line[x] >> 16);
            out[3 * x + 1] = static_cast<uint8_t>(line[x] >> 8);
            out[3 * x + 2] = static_cast<uint8_t>(line[x]);
        }
    });
}

// A 640 x 200 picture enters the shaping as 640 x 400.
Size shown_size(const ScreenImage& image, Aspect aspect) {
    return shaped_size(Size{image.width, image.height * (image.doubled_rows ? 2 : 1)}, aspect);
}

bool write_screenshot(const std::string& path) {
    ScreenImage image;
    compose_screen(image);
    return write_png(path, image);
}

bool write_screenshot_at(const std::string& path, Size size) {
    ScreenImage image;
    compose_screen(image);
    // One side of zero or less is enough to fall back to the mode's own size.
    if (size.w <= 0 || size.h <= 0) return write_png(path, image);
    return write_scaled_png(path, image, size);
}

bool write_set_screenshot(const std::string& path) {
    const Machine& m = machine();
    const int scale = m.settings.screenshot_scale;
    if (scale == kScreenshotAsMode) return write_screenshot(path);
    ScreenImage image;
    compose_screen(image);
    // This size stays in force when the backend reports no window size.
    Size size = shown_size(image, m.settings.aspect);
    if (scale == kScreenshotAsWindow) {
        Size window;
        if (m.backend->shown_size(&window.w, &window.h)) size = window;
    } else {
        // At scale 2 a shaped size of 640 x 400 becomes 1280 x 800.
        size = Size{size.w * scale, size.h * scale};
    }
    return write_scaled_png(path, image, size);
}

}  // namespace pcsim::detail
