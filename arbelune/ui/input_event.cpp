#include "ui/input_event.h"

#include "pcsim/clock.h"
#include "pcsim/keyboard.h"

#include "ui/mouse.h"

namespace arbelune {

namespace {

constexpr unsigned kMouseWaitMs = 10;

// A press of a mouse button becomes a click when the button is let go, at the place where
// it was let go.
InputEvent click_after_press() {
    pcsim::delay(kMouseWaitMs);
    mouse.read();
    while (mouse.button_down()) {
        pcsim::delay(kMouseWaitMs);
        mouse.read();
    }
    InputEvent event;
    event.kind = EventKind::MouseClick;
    event.x = static_cast<int16_t>(mouse.x());
    event.y = static_cast<int16_t>(mouse.y());
    event.clicked = 1;
    return event;
}

}  // namespace

InputEvent read_key_event() {
    InputEvent event;
    event.kind = EventKind::KeyPress;
    int code = pcsim::getch();
    if (code == 0 || code == 10) {
        code = pcsim::getch();
        event.special = 1;
    } else if (code == kKeyEnter || code == kKeyTab || code == kKeySpace || code == kKeyEscape) {
        event.special = 1;
    }
    event.key = static_cast<int16_t>(code);
    return event;
}

InputEvent wait_event() {
    mouse.show();
    if (!mouse.present()) return read_key_event();
    for (;;) {
        mouse.read();
        if (mouse.button_down()) return click_after_press();
        if (pcsim::kbhit()) return read_key_event();
        pcsim::delay(kMouseWaitMs);
    }
}

}  // namespace arbelune
