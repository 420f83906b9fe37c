// The picture on the monitor, for the window and for screenshots.
#include "font.h"
#include "machine_state.h"
#include "screen_image.h"

namespace pcsim::detail {
namespace {

// The 16 text colours, which are also the EGA's default palette.
constexpr uint8_t kTextColors[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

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
    image.doubled_rows = false;
    image.mouse_row_height = 2;
    image.pixels.assign(640 * 400, 0);
    for (int i = 0; i < 16; ++i) image.palette[i] = ega_rgb(kTextColors[i]);
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            const uint8_t ch = con.chars[row * 80 + col], attr = con.attrs[row * 80 + col];
            const uint8_t fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
            const uint8_t* glyph = glyph8x8(ch);
            for (int gy = 0; gy < 16; ++gy) {
                const uint8_t bits = glyph[gy / 2];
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
    image.text_cursor = false;
    image.mouse_pointer = m.mouse.present && m.mouse.visible;
    image.mouse_x = m.mouse.x;
    image.mouse_y = m.mouse.y;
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
    if (g.mode->colors == 2) {
        for (auto& c : image.palette) c = Rgb{0xFF, 0xFF, 0xFF};
        image.palette[0] = Rgb{0, 0, 0};
    } else {
        for (int i = 0; i < 16; ++i) image.palette[i] = ega_rgb(g.palette[i]);
    }
}

bool write_screenshot(const std::string& path) {
    ScreenImage image;
    compose_screen(image);
    return write_png(path, image);
}

}  // namespace pcsim::detail
