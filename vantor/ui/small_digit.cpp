/*
 * Draws the digits 1 to 5 from short lines and single pixels in the current drawing colour, upward
 * from the baseline y.
 */
#include "ui/small_digit.h"

#include "pcsim/graphics.h"

namespace vantor {

void small_digit(int k, int x, int y) {
    // putpixel takes a colour argument while line uses the current colour, so the current one is
    // fetched to make both match.
    const int c = pcsim::getcolor();
    switch (k) {
        case 1: pcsim::line(x + 1, y - 4, x + 1, y); break;
        case 2:
            pcsim::line(x, y - 4, x + 1, y - 4);
            // The diagonal runs through (x + 1, y - 2) and joins the top stroke to the base.
            pcsim::line(x + 2, y - 3, x, y - 1);
            pcsim::line(x, y, x + 2, y);
            break;
        case 3:
            pcsim::line(x, y - 4, x + 1, y - 4);
            pcsim::line(x, y - 2, x + 1, y - 2);
            pcsim::line(x, y, x + 1, y);
            pcsim::putpixel(x + 2, y - 3, c);
            pcsim::putpixel(x + 2, y - 1, c);
            break;
        case 4:
            pcsim::line(x, y - 4, x, y - 2);
            pcsim::putpixel(x + 1, y - 2, c);
            pcsim::line(x + 2, y - 4, x + 2, y);
            break;
        case 5:
            pcsim::line(x, y - 4, x + 2, y - 4);
            pcsim::putpixel(x, y - 3, c);
            pcsim::line(x, y - 2, x + 2, y - 2);
            pcsim::putpixel(x + 2, y - 1, c);
            pcsim::line(x, y, x + 2, y);
            break;
        default: break;
    }
}

}  // namespace vantor
