/*
 * Draws the title, the commands and the factory, and reports missing pictures. The factory screen
 * expects a cleared screen and pictures already read, and is built in layers, so the order of its
 * calls decides what covers what and what the hand saves.
 */
#include "screens.h"

#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "charts.h"
#include "factory_state.h"
#include "hand.h"
#include "knobs.h"
#include "pictures.h"
#include "screen_tools.h"
#include "smoke.h"

namespace ostrane {

namespace {

// A hexagonal nut seen from above at a slant, with its dark hole.
void draw_emblem() {
    // Each row is a line from (x1, y1) to (x2, y2): the first six close the top face, the other
    // seven form the sides below it.
    static const int16_t kLines[][4] = {
        {400, 30, 490, 30},  {339, 60, 400, 30},  {339, 60, 400, 90},   {400, 90, 490, 90},   {490, 90, 551, 60},
        {551, 60, 490, 30},  {339, 60, 339, 110}, {339, 110, 400, 140}, {400, 140, 490, 140}, {490, 140, 551, 110},
        {490, 90, 490, 140}, {400, 90, 400, 140}, {551, 60, 551, 110},
    };
    for (const auto& l : kLines) pcsim::line(l[0], l[1], l[2], l[3]);
    pcsim::setfillstyle(pcsim::SOLID_FILL, pcsim::BLACK);
    pcsim::fillellipse(445, 60, 45, 16);
    // Without this the black fill would stay current and the next clear_screen would turn the
    // whole screen black.
    use_white_fill();
}

}  // namespace

void draw_title() {
    pcsim::outtextxy(40, 20, "OSTRANE -- Factory simulation");
    // Four nested frames, each 3 pixels further out at the sides and 2 at top and bottom: i = 1
    // runs from (33, 14) to (277, 72), i = 4 from (24, 8) to (286, 78).
    for (int i = 1; i <= 4; ++i) pcsim::rectangle(36 - 3 * i, 16 - 2 * i, 274 + 3 * i, 70 + 2 * i);
    pcsim::outtextxy(76, 140, "    Version 1.2");
    draw_emblem();
}

void wait_for_key_and_clear() {
    // Keys pressed earlier are dropped first, or one of them would answer the prompt before it
    // could be read.
    pcsim::flush_keys();
    pcsim::outtextxy(40, 170, "Press any key to continue...");
    pcsim::getch();
    clear_screen();
}

void show_commands() {
    draw_emblem();
    pcsim::rectangle(25, 10, 615, 190);
    static const struct {
        int16_t y;
        const char* text;
    } kLines[] = {
        {30, "        Ostrane Commands"},
        {50, "Press the End or Esc keys to exit"},
        {70, "Use the up & down arrows to move"},
        {80, "the hand up & down"},
        {100, "Use the left & right arrows to move"},
        {110, "the knob settings and to change the"},
        {120, "production mode (one, cont, or off)"},
        {140, "Press enter to activate the"},
        {150, "production mode"},
    };
    for (const auto& l : kLines) pcsim::outtextxy(40, l.y, l.text);
    wait_for_key_and_clear();
}

void draw_factory_screen() {
    // Pictures are copied as whole rectangles, so this large one goes first; drawn later it would
    // wipe out anything already inside its area.
    put_picture(kPicFactory, 170, 30);
    put_picture(kPicRoller1 + 3, 436, 118);
    put_picture(kPicPanel, 0, 149);
    draw_puffs();
    keep_xbar_strip();
    for (int k = 1; k <= kKnobCount; ++k) {
        draw_knob(k);
        draw_knob_label(k);
    }
    // Comes after the knobs, so that the pixels kept under the hand show the finished dial and
    // hide_hand can bring it back.
    show_hand();
    pcsim::outtextxy(460, 140, "Thickness: ");
    draw_dial_labels();
    put_picture(kPicSwitchContinuous, 210, 139);
    draw_r_base();
}

void report_missing_pictures() {
    pcsim::flush_keys();
    pcsim::outtextxy(40, 160, std::string("Cannot read the pictures in ") + kPictureFile + ".");
    pcsim::outtextxy(40, 170, "Press any key to end...");
    pcsim::getch();
}

}  // namespace ostrane
