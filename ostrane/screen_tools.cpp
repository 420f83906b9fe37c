/*
 * Clears areas to white and copies screen rectangles to memory and back. The bars use whatever
 * fill is current, so use_white_fill must run before the first clearing and again after any other
 * fill was set.
 */
#include "screen_tools.h"

#include "pcsim/graphics.h"

namespace ostrane {

void use_white_fill() {
    static const char kSolid[8] = {'\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF'};
    pcsim::setfillpattern(kSolid, pcsim::WHITE);
}

void clear_bar(int left, int top, int right, int bottom) { pcsim::bar(left, top, right, bottom); }

void clear_screen() { clear_bar(0, 0, pcsim::getmaxx(), pcsim::getmaxy()); }

std::vector<uint8_t> keep_image(int left, int top, int right, int bottom) {
    std::vector<uint8_t> image(pcsim::imagesize(left, top, right, bottom));
    pcsim::getimage(left, top, right, bottom, image.data());
    return image;
}

void put_kept(const std::vector<uint8_t>& image, int x, int y) {
    // An empty image draws nothing, so a restore with nothing kept leaves the screen alone.
    if (!image.empty()) pcsim::putimage(x, y, image.data(), pcsim::COPY_PUT);
}

}  // namespace ostrane
