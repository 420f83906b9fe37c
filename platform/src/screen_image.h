// The picture the monitor shows: colour numbers per pixel and what each number looks like.
// Graphics modes give the framebuffer at its own resolution; text mode is rendered with the
// 8 x 8 font at 640 x 400 (each font row shown twice).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "picture_scale.h"

namespace pcsim::detail {

struct Rgb {
    uint8_t r, g, b;
};

struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // colour numbers 0..15
    std::array<Rgb, 16> palette{};
    // True for 200-line modes, which a monitor shows with every row doubled.
    bool doubled_rows = false;
    // Shown by the window only (screenshots leave them out): the text cursor in text mode
    // and the mouse pointer when the program has shown it.
    bool text_cursor = false;
    int cursor_column = 1, cursor_row = 1;
    bool mouse_pointer = false;
    int mouse_x = 0, mouse_y = 0;
    // Rows of the shown picture to a row of mouse coordinates: the mouse counts the mode's
    // pixels, and on the text screen a 640 x 200 grid of 8 x 8 cells.
    int mouse_row_height = 1;
};

void compose_screen(ScreenImage& image);
// Writes the current screen as an 8-bit palette PNG at the mode's resolution; false when the
// file cannot be written.
bool write_screenshot(const std::string& path);
bool write_png(const std::string& path, const ScreenImage& image);
// Writes a PNG row by row: 8-bit colour numbers with `palette` (16 colours), or 8-bit RGB
// when there is none. `row(y, out)` fills one row. libpng on Linux, the layer's own encoder
// (png_encoder.h) in the browser.
bool write_png_rows(const std::string& path, int width, int height, const std::array<Rgb, 16>* palette,
                    const std::function<void(int, uint8_t*)>& row);
// The picture shaped as a monitor shows it (rows doubled, or 4:3), at scale 1.
Size shown_size(const ScreenImage& image, Aspect aspect);
// The screen scaled to `size`: colour numbers in a palette PNG where every pixel of the mode
// becomes a whole block, RGB where the scaling mixes colours. A size of 0 x 0 is the mode's
// own resolution.
bool write_screenshot_at(const std::string& path, Size size);
bool write_scaled_png(const std::string& path, const ScreenImage& image, Size size);
// The end-of-run screenshot and <shot>: at the size PCSIM_SCREENSHOT_SCALE gives.
bool write_set_screenshot(const std::string& path);

}  // namespace pcsim::detail
