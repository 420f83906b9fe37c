/*
 * Paints rectangles in black, draws coloured text and keeps one copy of a screen rectangle in
 * saved_region. A second save replaces the first copy, and putting it back uses it up.
 */
#include "ui/screen.h"

#include <vector>

#include "pcsim/console.h"
#include "pcsim/graphics.h"

namespace vantor {

void clear_rect(int x1, int y1, int x2, int y2) {
    pcsim::setfillstyle(pcsim::EMPTY_FILL, pcsim::BLACK);
    pcsim::bar(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

// For x = 14 and y = 199 this covers columns 14 to 21 and rows 192 to 199.
void clear_char(int x, int y) { clear_rect(x, y - 7, x + 7, y); }

void clear_message() { clear_rect(13, 191, 638, 198); }

void clear_menu_line() { clear_rect(1, 180, 638, 190); }

void bell() { pcsim::putch(7); }

void draw_text(int x, int y, int color, const std::string& text) {
    pcsim::setcolor(color);
    pcsim::outtextxy(x, y, text);
}

namespace {

struct SavedRegion {
    int x = 0, y = 0;
    std::vector<unsigned char> pixels;
};

SavedRegion saved_region;

}  // namespace

void save_region(int x1, int y1, int x2, int y2) {
    saved_region.x = std::min(x1, x2);
    saved_region.y = std::min(y1, y2);
    // The buffer must have the size imagesize reports before getimage writes through the raw
    // pointer.
    saved_region.pixels.assign(pcsim::imagesize(x1, y1, x2, y2), 0);
    pcsim::getimage(x1, y1, x2, y2, saved_region.pixels.data());
}

void restore_region() {
    // An empty buffer means nothing is kept, so a second restore draws nothing.
    if (saved_region.pixels.empty()) return;
    pcsim::putimage(saved_region.x, saved_region.y, saved_region.pixels.data(), pcsim::COPY_PUT);
    saved_region.pixels.clear();
    saved_region.pixels.shrink_to_fit();
}

void forget_saved_region() { saved_region = SavedRegion{}; }

}  // namespace vantor
