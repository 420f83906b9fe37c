// The two fonts of the layer: the 8 x 8 code page 437 font and the small font.
#pragma once

#include <cstdint>

namespace pcsim::detail {

// Eight rows of a character, the leftmost pixel in the top bit.
const uint8_t* glyph8x8(uint8_t code);

struct SmallGlyph {
    int width;                // advance in pixels at size 2, one spacing column included
    const char* const* rows;  // 6 rows of `width` characters, '#' set
};
// Characters outside 32..126 show as '?'.
SmallGlyph small_glyph(uint8_t code);
constexpr int kSmallFontRows = 6;

}  // namespace pcsim::detail
