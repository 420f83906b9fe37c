#include "ui/graphics_modes.h"

#include "pcsim/graphics.h"

#include "core/state.h"

namespace vantor {

bool enter_vga_high() {
    int driver = pcsim::VGA;
    int mode = pcsim::VGAHI;
    pcsim::initgraph(&driver, &mode, kGraphicsDriverPath);
    return pcsim::graphresult() == pcsim::grOk;
}

void restore_startup_mode() {
    pcsim::closegraph();
    int driver = hardware.driver;
    int mode = hardware.mode;
    pcsim::initgraph(&driver, &mode, kGraphicsDriverPath);
    pcsim::setfillstyle(pcsim::EMPTY_FILL, pcsim::BLACK);
    pcsim::settextjustify(pcsim::LEFT_TEXT, pcsim::BOTTOM_TEXT);
    pcsim::setviewport(0, 0, 639, 199, pcsim::CLIP_OFF);
}

}  // namespace vantor
