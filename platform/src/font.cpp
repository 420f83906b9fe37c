/*
 * Turns glyphs drawn as text into what drawing code reads: the 8 x 8 font is packed into bytes,
 * the small one handed out as drawn.
 */
#include "font.h"

#include <array>

namespace pcsim::detail {
namespace {

static const char* const kFont8x8Art[256][8] = {
#include "font/font8x8_art.inc"
};

struct SmallGlyphArt {
    int width;
    const char* rows[kSmallFontRows];
};

static const SmallGlyphArt kSmallFontArt[95] = {
#include "font/font_small_art.inc"
};

std::array<std::array<uint8_t, 8>, 256> build_font() {
    std::array<std::array<uint8_t, 8>, 256> font{};
    for (int c = 0; c < 256; ++c) {
        for (int row = 0; row < 8; ++row) {
            // Column 0 goes to the top bit, so a row "##......" becomes 0xC0.
            uint8_t bits = 0;
            for (int col = 0; col < 8; ++col)
                if (kFont8x8Art[c][row][col] == '#') bits |= static_cast<uint8_t>(0x80 >> col);
            font[c][row] = bits;
        }
    }
    return font;
}

}  // namespace

const uint8_t* glyph8x8(uint8_t code) {
    // Built on the first call and kept, so returned pointers stay valid.
    static const auto font = build_font();
    return font[code].data();
}

SmallGlyph small_glyph(uint8_t code) {
    if (code < 32 || code > 126) code = '?';
    const SmallGlyphArt& art = kSmallFontArt[code - 32];
    return SmallGlyph{art.width, art.rows};
}

}  // namespace pcsim::detail
