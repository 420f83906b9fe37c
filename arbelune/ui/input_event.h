// One event of the user: a mouse click or a key.
#pragma once

#include <cstdint>

#include "pcsim/keyboard.h"

namespace arbelune {

enum class EventKind : int16_t { MouseClick = 0, KeyPress = 1 };

// Key codes that screens and dialogs act on (special events only).
constexpr int16_t kKeyTab = pcsim::KEY_TAB;
constexpr int16_t kKeyShiftTab = pcsim::SC_SHIFT_TAB;
constexpr int16_t kKeyEnter = pcsim::KEY_ENTER;
constexpr int16_t kKeySpace = ' ';
constexpr int16_t kKeyEscape = pcsim::KEY_ESC;
constexpr int16_t kKeyBackspace = pcsim::KEY_BACKSPACE;
constexpr int16_t kKeyUp = pcsim::SC_UP;
constexpr int16_t kKeyDown = pcsim::SC_DOWN;
constexpr int16_t kKeyLeft = pcsim::SC_LEFT;
constexpr int16_t kKeyRight = pcsim::SC_RIGHT;

struct InputEvent {
    EventKind kind = EventKind::KeyPress;
    int16_t x = 0, y = 0;
    int16_t clicked = 0;
    int16_t key = 0;
    // 1 for extended keys (their scan code is the key) and for Enter, Tab, Space and Esc.
    int16_t special = 0;
};

// Tab and Shift-Tab move a focus on and back, the arrows move it their way: true when the key
// was one of these.
template <typename Focus>
bool move_focus_by_key(Focus& focus, int key) {
    switch (key) {
        case kKeyTab: focus.focus_next(+1); return true;
        case kKeyShiftTab: focus.focus_next(-1); return true;
        case kKeyUp:
        case kKeyDown:
        case kKeyLeft:
        case kKeyRight: focus.focus_by_arrow(key); return true;
        default: return false;
    }
}

// Shows the mouse pointer and waits for a click or a key. Reads and writes mouse.
InputEvent wait_event();

// Reads one whole key: a second byte after 0 or 10, which lead an extended key.
InputEvent read_key_event();

}  // namespace arbelune
