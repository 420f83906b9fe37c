/*
 * Picks a graphics mode for the detected adapter, draws a fixed 640 x 200 picture and holds it for
 * at most six seconds. Detection, mode start, text alignment, drawing and waiting run in that
 * order, because the coordinates count on both the mode and the alignment.
 */
#include "title_screen.h"

#include "pcsim/clock.h"
#include "pcsim/console.h"
#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "console_io.h"

namespace dravimor {

namespace {

constexpr int kTitleWaits = 4;
constexpr unsigned kTitleWaitMs = 1500;

// A small dot centred on (x, y): five pixels wide on its own row, three on the rows above and
// below.
void point_mark(int x, int y) {
    pcsim::line(x - 2, y, x + 2, y);
    pcsim::line(x - 1, y - 1, x + 1, y - 1);
    pcsim::line(x - 1, y + 1, x + 1, y + 1);
}

void draw_title() {
    using namespace pcsim;
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 3);
    setcolor(LIGHTRED);
    outtextxy(223, 28, "Dravimor");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    setcolor(LIGHTBLUE);
    outtextxy(116, 110, "Kalvemont Designs");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(LIGHTGREEN);
    outtextxy(195, 135, "          Version 6.1");

    // Three axes through a wire cube: the picture of a designed experiment.
    setcolor(LIGHTRED);
    line(320, 32, 320, 90);
    line(240, 61, 400, 61);
    line(252, 87, 388, 35);
    setcolor(LIGHTBLUE);
    rectangle(298, 37, 370, 74);
    rectangle(276, 46, 348, 82);
    line(298, 37, 276, 46);
    line(370, 37, 348, 45);
    line(370, 74, 348, 82);
    line(298, 74, 276, 82);
    const int marks[][2] = {{252, 61}, {264, 82}, {376, 40}, {388, 61}, {320, 35}, {320, 87}};
    for (const auto& m : marks) point_mark(m[0], m[1]);

    setcolor(LIGHTGRAY);
    rectangle(0, 0, 639, 199);
    rectangle(1, 1, 638, 198);
    putpixel(2, 199, LIGHTGRAY);
    putpixel(637, 199, LIGHTGRAY);
}

}  // namespace

bool show_title_screen() {
    using namespace pcsim;
    registerbgidriver(EGAVGA_driver);
    registerbgidriver(CGA_driver);
    int driver = DETECT, mode = 0;
    detectgraph(&driver, &mode);
    if (driver == EGA || driver == EGA64 || driver == EGAMONO || driver == VGA) {
        // EGA and VGA are put in the same 200-line mode, so one set of coordinates serves them and
        // CGA.
        driver = EGA;
        mode = EGALO;
    } else if (driver == CGA) {
        mode = CGAHI;
    } else {
        driver = -1;
    }
    if (driver < 0) {
        clrscr();
        gotoxy(20, 12);
        beep();
        cputs("Unsupported Graphics Device!\n\n");
        return false;
    }
    // Hardware that was detected but cannot show the mode (an EGA with a monochrome
    // monitor) only misses the title: the program itself is all text.
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) return true;
    setfillstyle(EMPTY_FILL, BLACK);
    // Must follow initgraph, which resets the text settings, and precede draw_title, whose y
    // values are the bottom edges of its texts.
    settextjustify(LEFT_TEXT, BOTTOM_TEXT);
    draw_title();
    // The key is tested but not read, so once one is waiting the remaining pauses are skipped.
    for (int i = 0; i < kTitleWaits; ++i)
        if (!kbhit()) delay(kTitleWaitMs);
    flush_keys();
    closegraph();
    return true;
}

}  // namespace dravimor
