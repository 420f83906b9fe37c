// What a key pressed in the window gives: one of the window's own keys, which the program
// never sees, or the DOS bytes of a key that does not type a character (an extended key as
// 0 and its scan code, Enter, Esc, Backspace and Tab as their bytes, Ctrl+letter as 1..26).
// Typed characters come as SDL's text input instead. No SDL types here: the key is SDL's
// keycode (SDL_Keycode) and the modifiers its SDL_Keymod bits.
#pragma once

#include <cstdint>
#include <vector>

namespace pcsim::detail {

enum class WindowKey {
    Program,            // not the window's: the program's
    ToggleFullscreen,   // F11 or Alt+Enter
    Screenshot,         // F12: at the mode's resolution
    ScreenshotAsShown,  // Shift+F12: as the window shows it
};

WindowKey window_key(int32_t keycode, uint16_t modifiers);

// Empty for a key that gives the program nothing here.
std::vector<uint8_t> dos_key_bytes(int32_t keycode, uint16_t modifiers);

}  // namespace pcsim::detail
