/*
 * Builds each frame as colour indexes and finds which rows differ from the frame before. take()
 * copies the image into next_, draws the text cursor and then the mouse pointer over it, compares
 * the result with shown_ row by row, and swaps the two buffers. Because the overlays are drawn
 * before the comparison, moving or blinking them marks just the rows they touch.
 */
#include "backends/window/window_picture.h"

#include <cstring>

namespace pcsim::detail {
namespace {

// A small arrow for the mouse pointer: 'X' black edge, '#' white.
const char* const kPointer[] = {
    "X.........", "XX........", "X#X.......", "X##X......", "X###X.....", "X####X....", "X#####X...", "X######X..",
    "X#######X.", "X####XXXXX", "X##X##X...", "X#X.X##X..", "XX..X##X..", "X....X##X.", ".....X##X.", "......XX..",
};

bool same(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

void WindowPicture::take(const ScreenImage& image, bool cursor_on) {
    const int rows = image.doubled_rows ? 2 : 1;
    const int w = image.width, h = image.height * rows;
    std::array<Rgb, kColours> colours{};
    for (int i = 0; i < 16; ++i) colours[i] = image.palette[i];
    colours[kPointerBlack] = Rgb{0, 0, 0};
    colours[kPointerWhite] = Rgb{0xFF, 0xFF, 0xFF};
    bool all = redraw_all_ || w != width_ || h != height_;
    // Pixels are indexes, so a palette change alters the picture even where every byte is the
    // same; all rows then count as changed.
    for (int i = 0; i < kColours && !all; ++i) all = !same(colours[i], colours_[i]);
    redraw_all_ = false;
    width_ = w;
    height_ = h;
    colours_ = colours;

    next_.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&next_[static_cast<size_t>(y) * w], &image.pixels[static_cast<size_t>(y / rows) * image.width],
                    static_cast<size_t>(w));
    if (image.text_cursor && cursor_on) draw_cursor(image);
    if (image.mouse_pointer) draw_pointer(image);

    changed_.clear();
    // Rows can be compared only when both buffers have the same size.
    if (shown_.size() != next_.size()) all = true;
    for (int y = 0; y < h; ++y) {
        const size_t at = static_cast<size_t>(y) * w;
        if (!all && std::memcmp(&next_[at], &shown_[at], static_cast<size_t>(w)) == 0) continue;
        // Adjacent changed rows join into one run: rows 4, 5, 6 and 9 give {4, 3} and {9, 1}.
        if (!changed_.empty() && changed_.back().first + changed_.back().count == y)
            ++changed_.back().count;
        else
            changed_.push_back(RowRun{y, 1});
    }
    shown_.swap(next_);
}

// The text cursor: two rows of light grey under the character cell.
void WindowPicture::draw_cursor(const ScreenImage& image) {
    // Cursor positions count from 1 and cells are 8 x 16: row 2, column 3 starts at x 16, y 29.
    const int x0 = (image.cursor_column - 1) * 8, y0 = (image.cursor_row - 1) * 16 + 13;
    for (int y = y0; y < y0 + 2 && y < height_; ++y)
        for (int x = x0; x < x0 + 8 && x < width_; ++x) next_[static_cast<size_t>(y) * width_ + x] = 7;
}

void WindowPicture::draw_pointer(const ScreenImage& image) {
    for (int py = 0; py < 16; ++py)
        for (int px = 0; px < 10; ++px) {
            const char c = kPointer[py][px];
            if (c == '.') continue;
            const int x = image.mouse_x + px, y = image.mouse_y * image.mouse_row_height + py;
            if (x < width_ && y < height_)
                next_[static_cast<size_t>(y) * width_ + x] = c == '#' ? kPointerWhite : kPointerBlack;
        }
}

}  // namespace pcsim::detail
