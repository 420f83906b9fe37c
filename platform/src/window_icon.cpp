/*
 * Supplies the window's picture as RGBA bytes. window_icon() looks for a PNG in the suite's data
 * and has read_rgba_png() decode it; when there is no name, no path or no readable picture,
 * drawn_icon() paints a tile with the program's initial, so the caller gets an icon either way.
 */
#include "window_icon.h"

#include <png.h>

#include <cctype>

#include "font.h"
#include "pcsim/files.h"
#include "suite_files.h"

namespace pcsim::detail {
namespace {

constexpr int kDrawnSize = 32;
constexpr int kGlyphScale = 3;  // the 8 x 8 initial drawn 24 x 24

void set(WindowIcon& icon, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    // Rows follow each other without padding; x and y must lie inside the icon, as nothing is
    // checked here.
    uint8_t* p = &icon.rgba[(static_cast<size_t>(y) * icon.width + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 0xFF;
}

WindowIcon drawn_icon(const std::string& program_name) {
    WindowIcon icon;
    icon.width = icon.height = kDrawnSize;
    icon.rgba.assign(static_cast<size_t>(kDrawnSize) * kDrawnSize * 4, 0);  // clear outside the tile
    for (int y = 1; y < kDrawnSize - 1; ++y)
        for (int x = 1; x < kDrawnSize - 1; ++x) {
            const bool edge = x == 1 || y == 1 || x == kDrawnSize - 2 || y == kDrawnSize - 2;
            if (edge)
                set(icon, x, y, 0x55, 0xFF, 0xFF);  // the PC's light cyan
            else
                set(icon, x, y, 0x00, 0x00, 0xAA);  // and its blue
        }
    // The cast to unsigned char is needed because toupper() takes no negative values other than
    // EOF.
    const char initial =
        program_name.empty() ? '?' : static_cast<char>(std::toupper(static_cast<unsigned char>(program_name[0])));
    const uint8_t* glyph = glyph8x8(static_cast<uint8_t>(initial));
    // The margin is (32 - 24) / 2 = 4, so the glyph covers columns 4 to 27 and rows 5 to 28, clear
    // of the edge at 1 and 30.
    const int left = (kDrawnSize - 8 * kGlyphScale) / 2, top = left + 1;
    for (int y = 0; y < 8 * kGlyphScale; ++y)
        for (int x = 0; x < 8 * kGlyphScale; ++x)
            if (glyph[y / kGlyphScale] & (0x80 >> (x / kGlyphScale))) set(icon, left + x, top + y, 0xFF, 0xFF, 0xFF);
    return icon;
}

}  // namespace

bool read_rgba_png(const std::string& path, WindowIcon* icon) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Checked before the pixels are allocated, which limits the buffer to 4 MiB; the begun read
    // has to be released on this way out.
    if (image.width == 0 || image.height == 0 || image.width > 1024 || image.height > 1024) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);  // freed already, which it may be twice
    // The caller's icon is changed only after a complete read.
    if (!read) return false;
    icon->width = static_cast<int>(image.width);
    icon->height = static_cast<int>(image.height);
    icon->rgba = std::move(pixels);
    return true;
}

WindowIcon window_icon(const std::string& program_name) {
    WindowIcon icon;
    if (program_name.empty()) return drawn_icon(program_name);
    const std::string path = suite_data_file("icons/" + program_name + "-48.png");
    if (!path.empty() && read_rgba_png(path, &icon)) return icon;
    return drawn_icon(program_name);
}

}  // namespace pcsim::detail
