// PNG files made here, without libpng (the browser build has none): 8-bit colour numbers
// with a palette, or 8-bit RGB. The pixels are compressed by runs only, which is what screens
// are made of: runs of one pixel along a row and rows that repeat the row above, in one
// deflate block of the fixed codes. At once and in the program's own code, where the page's
// canvas would encode in its own time and cost the page a wait.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pcsim::detail {

struct PngPicture {
    int width = 0, height = 0;
    // `row(y, out)` fills row y: one byte a pixel (colour numbers) with a palette, three (RGB)
    // without.
    std::function<void(int, uint8_t*)> row;
    // Red, green, blue of each colour number; empty for an RGB picture.
    std::vector<std::array<uint8_t, 3>> palette;
};

// The bytes of the PNG file of `picture`.
std::string encode_png(const PngPicture& picture);

}  // namespace pcsim::detail
