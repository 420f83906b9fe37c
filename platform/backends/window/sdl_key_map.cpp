/*
 * Sorts key presses by SDL keycode and modifier bits, without keeping any state. window_key has to
 * be asked first: dos_key_bytes does not look at Alt, so it would give Alt+Enter to the program as
 * a plain Enter.
 */
#include "backends/window/sdl_key_map.h"

#include <SDL_keycode.h>

#include "pcsim/keyboard.h"

namespace pcsim::detail {

WindowKey window_key(int32_t keycode, uint16_t modifiers) {
    const bool enter = keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER;
    // KMOD_ALT holds the bits of both Alt keys, so either one will do.
    if (keycode == SDLK_F11 || (enter && (modifiers & KMOD_ALT))) return WindowKey::ToggleFullscreen;
    if (keycode == SDLK_F12) return (modifiers & KMOD_SHIFT) ? WindowKey::ScreenshotAsShown : WindowKey::Screenshot;
    return WindowKey::Program;
}

std::vector<uint8_t> dos_key_bytes(int32_t keycode, uint16_t modifiers) {
    const bool shift = modifiers & KMOD_SHIFT, ctrl = modifiers & KMOD_CTRL;
    const auto ext = [](int scan) { return std::vector<uint8_t>{0, static_cast<uint8_t>(scan)}; };
    const auto byte = [](int b) { return std::vector<uint8_t>{static_cast<uint8_t>(b)}; };
    switch (keycode) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return byte(KEY_ENTER);
        case SDLK_ESCAPE: return byte(KEY_ESC);
        case SDLK_BACKSPACE: return byte(KEY_BACKSPACE);
        case SDLK_TAB: return shift ? ext(SC_SHIFT_TAB) : byte(KEY_TAB);
        case SDLK_UP: return ext(SC_UP);
        case SDLK_DOWN: return ext(SC_DOWN);
        case SDLK_LEFT: return ext(SC_LEFT);
        case SDLK_RIGHT: return ext(SC_RIGHT);
        case SDLK_HOME: return ext(SC_HOME);
        case SDLK_END: return ext(SC_END);
        case SDLK_PAGEUP: return ext(SC_PGUP);
        case SDLK_PAGEDOWN: return ext(SC_PGDN);
        case SDLK_INSERT: return ext(SC_INS);
        case SDLK_DELETE: return ext(SC_DEL);
        default: break;
    }
    // With Num Lock on, these keys fall through to the empty result and leave their digits to text
    // input. Keypad 5 gives nothing in either state.
    if (!(modifiers & KMOD_NUM)) {  // the keypad without Num Lock moves, as on the PC
        switch (keycode) {
            case SDLK_KP_8: return ext(SC_UP);
            case SDLK_KP_2: return ext(SC_DOWN);
            case SDLK_KP_4: return ext(SC_LEFT);
            case SDLK_KP_6: return ext(SC_RIGHT);
            case SDLK_KP_7: return ext(SC_HOME);
            case SDLK_KP_1: return ext(SC_END);
            case SDLK_KP_9: return ext(SC_PGUP);
            case SDLK_KP_3: return ext(SC_PGDN);
            case SDLK_KP_0: return ext(SC_INS);
            case SDLK_KP_PERIOD: return ext(SC_DEL);
            default: break;
        }
    }
    // Relies on both numberings running without a gap from F1 to F10: F3 gives SC_F1 + 2.
    if (keycode >= SDLK_F1 && keycode <= SDLK_F10) return ext(SC_F1 + (keycode - SDLK_F1));
    // SDL's letter keycodes are the lower-case ASCII codes even with Shift held, so Ctrl+C gives
    // 99 - 97 + 1 = 3 either way.
    if (ctrl && keycode >= SDLK_a && keycode <= SDLK_z) return byte(keycode - SDLK_a + 1);
    // Plain letters and digits end here; bytes for them would make each arrive twice.
    return {};
}

}  // namespace pcsim::detail
