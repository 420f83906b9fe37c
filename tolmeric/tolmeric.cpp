#include "tolmeric.h"

#include "pcsim/console.h"
#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "capability_plot.h"
#include "number_field.h"

namespace tolmeric {
namespace {

// Numeric output shows light figures on black; the plain curve is shown black on white, with
// LIGHTRED remapped to black.
constexpr int kPlainForeground = pcsim::LIGHTRED;
constexpr int kBlackEga = pcsim::BLACK;
constexpr int kPromptX = 10;

char ask_numeric_output() {
    pcsim::cputs("Tolmeric v 1.1");
    pcsim::cputs("\nDo you want numeric output to the screen? (Y or N) \n");
    for (;;) {
        const int key = std::toupper(read_whole_key());
        if (key == 'Y' || key == 'N') return static_cast<char>(key);
    }
}

// Starts graphics in whatever mode detection finds; false (after telling the user) when it
// cannot.
bool start_graphics() {
    int driver = pcsim::DETECT, mode = 0;
    pcsim::initgraph(&driver, &mode, "");
    const int result = pcsim::graphresult();
    if (result == pcsim::grOk) return true;
    pcsim::cprintf("Graphics error: %s\n", pcsim::grapherrormsg(result).c_str());
    pcsim::cputs("Press any key to halt:");
    pcsim::getch();
    return false;
}

void set_colours() {
    if (plot.numeric == 'Y') {
        plot.foreground = pcsim::getmaxcolor();
        plot.background = pcsim::BLACK;
    } else {
        plot.foreground = kPlainForeground;
        pcsim::setpalette(kPlainForeground, kBlackEga);
        // A two-colour screen stores every colour but 0 as its one light colour: there white
        // would draw like the curve, so only BLACK can erase the cursor and typed characters.
        plot.background = pcsim::getmaxcolor() == 1 ? pcsim::BLACK : pcsim::WHITE;
    }
    pcsim::setbkcolor(plot.background);
    pcsim::setcolor(plot.foreground);
    pcsim::cleardevice();
}

// A prompt and the number typed at field_x on the same line.
float ask(int x, int y, const char* prompt, int field_x) {
    pcsim::setcolor(plot.foreground);
    pcsim::outtextxy(x, y, prompt);
    return read_number(field_x, y);
}

void ask_limits() {
    const float lsl = ask(20, 20, "Enter the LSL", pcsim::textwidth("Enter the LSL") + 25);
    const float usl = ask(20, 50, "Enter the USL", pcsim::textwidth("Enter the USL") + 25);
    set_limits(lsl, usl);
}

}  // namespace

int run(int /*argc*/, char** /*argv*/) {
    reset_plot();
    plot.numeric = ask_numeric_output();
    if (!start_graphics()) return 1;
    set_colours();
    set_geometry();
    pcsim::settextstyle(pcsim::DEFAULT_FONT, pcsim::HORIZ_DIR, 1);
    pcsim::settextjustify(pcsim::LEFT_TEXT, pcsim::CENTER_TEXT);
    pcsim::cleardevice();
    ask_limits();
    const int y_mean = static_cast<int>(0.9 * pcsim::getmaxy());
    const int y_sd = static_cast<int>(0.9 * pcsim::getmaxy() + pcsim::textheight("M") + 5);
    for (;;) {
        const float mean = ask(kPromptX, y_mean, "Enter Mean:", pcsim::textwidth("Enter Mean: ") + kPromptX);
        if (!(mean > kEscaped)) break;
        const float sd =
            ask(kPromptX, y_sd, "Enter Standard Deviation:", pcsim::textwidth("Enter Standard Deviation: ") + kPromptX);
        if (!(sd > kEscaped) || sd == 0) break;
        draw_plot(mean, sd);
    }
    pcsim::closegraph();
    return 0;
}

}  // namespace tolmeric
