/*
 * Runs the program from start to end: state, graphics, title, pictures, commands, factory screen,
 * then keys until handle_key returns false. The title uses no pictures, so it is drawn before they
 * are read, and a failed read can still be reported on the screen.
 */
#include "ostrane.h"

#include "pcsim/console.h"
#include "pcsim/files.h"
#include "pcsim/graphics.h"
#include "pcsim/random.h"

#include "controls.h"
#include "factory_state.h"
#include "pictures.h"
#include "screen_tools.h"
#include "screens.h"

namespace ostrane {

namespace {

bool start_graphics() {
    pcsim::registerbgidriver(pcsim::CGA_driver);
    int driver = pcsim::CGA, mode = pcsim::CGAHI;
    pcsim::initgraph(&driver, &mode, "");
    if (pcsim::graphresult() != pcsim::grOk) {
        pcsim::cputs("Graphics error: the CGA 640 x 200 mode cannot be started.\n");
        return false;
    }
    // Must come before clear_screen, which paints with the current fill.
    use_white_fill();
    clear_screen();
    // Taken from the freshly cleared screen, so it is a plain white piece of 14 x 14 pixels, both
    // corners included.
    factory.saved.blank_slot = keep_image(0, 0, 13, 13);
    pcsim::setcolor(pcsim::BLACK);
    return true;
}

}  // namespace

int run(int, char**) {
    reset_factory();
    pcsim::randomize();
    if (!start_graphics()) return 1;
    draw_title();
    if (!read_pictures(pcsim::data_file(kPictureFile))) {
        report_missing_pictures();
        pcsim::closegraph();
        return 1;
    }
    wait_for_key_and_clear();
    show_commands();
    draw_factory_screen();
    while (handle_key(read_key())) {}
    pcsim::closegraph();
    return 0;
}

}  // namespace ostrane
