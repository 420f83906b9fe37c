// A small program on the PC layer: EGA graphics, a few shapes, and every key typed echoed
// with outtextxy until Esc; with --text the same on the text console, with --poll waiting
// for each key by polling kbhit as the animated screens do, with --mouse also showing the
// mouse pointer and marking every click. Used to measure the layer and to try the window by
// hand.
#include <cstdio>
#include <cstring>

#include "pcsim/pcsim.h"

namespace {

// The text console: each key shown as its number, extended keys as 0 and the scan code.
int text_echo() {
    using namespace pcsim;
    textattr(0x1F);
    clrscr();
    cputs("Type keys; Esc ends.\n");
    textattr(0x0E);
    for (;;) {
        const int c = getch();
        if (c == 27) break;
        cprintf("%d ", c);
    }
    return 0;
}

bool g_poll = false;
bool g_mouse = false;

// A click is marked with a cross and its position.
void mark_click(int x, int y) {
    using namespace pcsim;
    mouse_hide();
    setcolor(LIGHTRED);
    line(x - 3, y, x + 3, y);
    line(x, y - 3, x, y + 3);
    char where[16];
    std::snprintf(where, sizeof where, "%d,%d", x, y);
    outtextxy(x + 5, y + 5, where);
    mouse_show();
}

int next_key() {
    if (g_poll || g_mouse)
        while (!pcsim::kbhit()) {
            int x = 0, y = 0;
            if (g_mouse && pcsim::mouse_presses(0, &x, &y) > 0) mark_click(x, y);
        }
    return pcsim::getch();
}

int key_echo(int argc, char** argv) {
    using namespace pcsim;
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) return text_echo();
    g_poll = argc > 1 && std::strcmp(argv[1], "--poll") == 0;
    g_mouse = argc > 1 && std::strcmp(argv[1], "--mouse") == 0;
    int driver = EGA, mode = EGALO;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) return 1;
    setcolor(LIGHTGREEN);
    rectangle(0, 0, 639, 199);
    setfillstyle(HATCH_FILL, LIGHTBLUE);
    bar(500, 20, 620, 80);
    setcolor(YELLOW);
    circle(440, 50, 30);
    settextjustify(LEFT_TEXT, BOTTOM_TEXT);
    setcolor(WHITE);
    outtextxy(10, 20, "Type keys; Esc ends.");
    if (g_mouse && mouse_reset(nullptr)) mouse_show();
    // Each key is echoed where the last one ended, like a typewriter; a full screen is
    // cleared below the heading.
    int x = 10, y = 40;
    for (;;) {
        const int c = next_key();
        if (c == 27) break;
        setcolor(LIGHTCYAN);
        outtextxy(x, y, std::string(1, static_cast<char>(c)));
        x += 8;
        if (x > 620) {
            x = 10;
            y += 10;
        }
        if (y > 190) {
            setfillstyle(SOLID_FILL, BLACK);
            bar(1, 30, 638, 198);
            y = 40;
        }
    }
    closegraph();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const pcsim::ProgramInfo program{"key_echo",
                                     "echoes the keys typed, for trying the PC layer's window",
                                     {{"--text", "on the text console, each key as its code"},
                                      {"--poll", "waiting for each key by polling, as the animated screens do"},
                                      {"--mouse", "also showing the mouse pointer and marking every click"}},
                                     "Esc ends it.\n"};
    return pcsim::start_program(program, key_echo, argc, argv);
}
