/*
 * Sets the graphics library's text state for each string it draws, and formats numbers with %g.
 */
#include "ui/text_tools.h"

#include "pcsim/graphics.h"

namespace arbelune {

void draw_text(int x, int y, const std::string& text, int colour, int horizontal, int vertical, int size) {
    // Empty text returns before the style, justification and colour are changed; other calls leave
    // them set.
    if (text.empty()) return;
    pcsim::settextstyle(pcsim::DEFAULT_FONT, pcsim::HORIZ_DIR, size);
    pcsim::settextjustify(horizontal, vertical);
    pcsim::setcolor(colour);
    pcsim::outtextxy(x, y, text);
}

std::string short_number(double value, int digits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

}  // namespace arbelune
