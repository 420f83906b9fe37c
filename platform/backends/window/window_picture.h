// What the window shows, as colour numbers at the size it is shown: 200-line modes with each
// row doubled, the text cursor and the mouse pointer drawn in. Each frame is compared with
// the one shown before it, so that only the rows that changed are converted to the display's
// pixels and sent to it; a program that moves a small picture costs only those rows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "screen_image.h"

namespace pcsim::detail {

class WindowPicture {
public:
    // Colour numbers beyond the screen's 16: the pointer's black edge and white body.
    static constexpr uint8_t kPointerBlack = 16;
    static constexpr uint8_t kPointerWhite = 17;
    static constexpr int kColours = 18;

    struct RowRun {
        int first, count;
    };

    // Makes the next frame from the screen, with the text cursor when `cursor_on`, and finds
    // the rows that differ from the frame before: all of them when the size or the colours
    // changed or redraw_all was called.
    void take(const ScreenImage& image, bool cursor_on);
    // The next take reports every row (the display lost the picture, e.g. on a resize).
    void redraw_all() { redraw_all_ = true; }

    int width() const { return width_; }
    int height() const { return height_; }
    const uint8_t* row(int y) const { return &shown_[static_cast<size_t>(y) * width_]; }
    const std::array<Rgb, kColours>& colours() const { return colours_; }
    // The changed rows of the last take, top to bottom, in runs of neighbouring rows.
    const std::vector<RowRun>& changed_rows() const { return changed_; }

private:
    void draw_cursor(const ScreenImage& image);
    void draw_pointer(const ScreenImage& image);

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> shown_, next_;
    std::array<Rgb, kColours> colours_{};
    std::vector<RowRun> changed_;
    bool redraw_all_ = true;
};

}  // namespace pcsim::detail
