#include "shell/title_screens.h"

#include "pcsim/clock.h"
#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "ui/keys.h"
#include "ui/screen.h"

namespace vantor {
namespace {

// Three stacked lines of 3, 5 and 3 pixels form a small blob centred on the point: at (320, 60) it
// covers x 318 to 322 and y 59 to 61.
void arrow_mark(int x, int y) {
    pcsim::line(x - 1, y - 1, x + 1, y - 1);
    pcsim::line(x - 2, y, x + 2, y);
    pcsim::line(x - 1, y + 1, x + 1, y + 1);
}

// The three axes cross at (320, 86). The cube is two rectangles, the front one 22 pixels left of
// and about 9 below the back one, with their corners joined.
void draw_cube() {
    pcsim::setcolor(pcsim::LIGHTGREEN);
    pcsim::line(320, 57, 320, 115);
    pcsim::line(240, 86, 400, 86);
    pcsim::line(252, 112, 388, 60);
    pcsim::setcolor(pcsim::LIGHTBLUE);
    pcsim::rectangle(298, 62, 370, 99);
    pcsim::rectangle(276, 71, 348, 107);
    pcsim::line(298, 62, 276, 71);
    pcsim::line(370, 62, 348, 70);
    pcsim::line(370, 99, 348, 107);
    pcsim::line(298, 99, 276, 107);
    pcsim::setcolor(pcsim::LIGHTGREEN);
    // The marks sit just inside the ends of the axes: 12 pixels in on the horizontal and slanted
    // ones, 3 on the vertical.
    const int ends[][2] = {{252, 86}, {264, 107}, {376, 65}, {388, 86}, {320, 60}, {320, 112}};
    for (const auto& e : ends) arrow_mark(e[0], e[1]);
}

void draw_border() {
    pcsim::setcolor(pcsim::LIGHTGRAY);
    pcsim::rectangle(0, 0, 639, 199);
    pcsim::rectangle(1, 1, 638, 198);
    pcsim::setcolor(pcsim::RED);
    pcsim::rectangle(2, 2, 637, 197);
    pcsim::rectangle(3, 3, 636, 196);
}

}  // namespace

void show_title_screen() {
    pcsim::cleardevice();
    pcsim::settextstyle(pcsim::DEFAULT_FONT, pcsim::HORIZ_DIR, 3);
    draw_text(245, 45, pcsim::LIGHTBLUE, "Va");
    draw_text(305, 45, pcsim::LIGHTRED, "ntor");
    pcsim::settextstyle(pcsim::DEFAULT_FONT, pcsim::HORIZ_DIR, 2);
    draw_text(112, 135, pcsim::LIGHTBLUE, "Kalvemont Designs");
    // Back to size 1, which the information screen relies on because it sets no text style itself.
    pcsim::settextstyle(pcsim::DEFAULT_FONT, pcsim::HORIZ_DIR, 1);
    draw_cube();
    draw_border();
    // At most four waits of 700 ms, 2.8 seconds in all. The keyboard is tested between waits, so a
    // key takes effect when the current one ends.
    for (int wait = 0; wait < 4 && !pcsim::kbhit(); ++wait) pcsim::delay(700);
    // Drops the key that ended the wait, which would otherwise dismiss the information screen at
    // once.
    pcsim::flush_keys();
}

void show_information_screen() {
    pcsim::setcolor(pcsim::WHITE);
    pcsim::cleardevice();
    pcsim::rectangle(10, 3, 629, 196);
    pcsim::outtextxy(20, 20, "For the latest information on this version of Vantor, and for any");
    pcsim::outtextxy(20, 40, "updates to the documentation, please examine the file \"README.DOC\".");
    pcsim::outtextxy(20, 60, "This file may be especially useful for printing graphics, or");
    pcsim::outtextxy(20, 80, "for converting data from previous Vantor versions. To view this");
    pcsim::outtextxy(20, 100, "file on your screen, type: type readme.doc . To print the file on");
    pcsim::outtextxy(20, 120, "your printer, type: print readme.doc.");
    pcsim::outtextxy(20, 160, "Please press any key to continue...");
    read_key();
}

}  // namespace vantor
