/*
 * Erases parts of the screen, draws text, rings the bell and keeps one copy of a screen region.
 * save_region replaces any earlier copy; restore_region draws it back and empties it, so a second
 * restore does nothing.
 */
#include "core/screen.h"

#include <vector>

#include "pcsim/console.h"
#include "pcsim/graphics.h"

namespace vantor {

void clear_rect(int x1, int y1, int x2, int y2) {
    pcsim::setfillstyle(pcsim::EMPTY_FILL, 0);
    pcsim::bar(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

// The 8 by 8 pixel cell whose bottom row is y: for y = 198 it clears rows 191 to 198.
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

SavedRegion g_saved;

}  // namespace

void save_region(int x1, int y1, int x2, int y2) {
    // putimage needs the top left corner, whichever corners the caller gave.
    g_saved.x = std::min(x1, x2);
    g_saved.y = std::min(y1, y2);
    g_saved.pixels.assign(pcsim::imagesize(x1, y1, x2, y2), 0);
    pcsim::getimage(x1, y1, x2, y2, g_saved.pixels.data());
}

void restore_region() {
    if (g_saved.pixels.empty()) return;
    pcsim::putimage(g_saved.x, g_saved.y, g_saved.pixels.data(), pcsim::COPY_PUT);
    g_saved.pixels.clear();
    g_saved.pixels.shrink_to_fit();
}

void forget_saved_region() { g_saved = SavedRegion{}; }

}  // namespace vantor
