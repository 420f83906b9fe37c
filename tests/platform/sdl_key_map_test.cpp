// The window's keys against the DOS codes the program reads, a table of keys as SDL reports
// them (the page's own table, tests/web/dos_keys_test.js, gives the same codes). Typed
// characters come as SDL's text input and are not keys here.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <vector>

#include "backends/window/sdl_key_map.h"

namespace {

using pcsim::detail::dos_key_bytes;
using pcsim::detail::window_key;
using pcsim::detail::WindowKey;

// Feeds key presses, given as an SDL keycode with its modifiers, to two functions: dos_key_bytes
// gives the bytes a DOS program would read, and window_key tells whether the window keeps the
// press for itself. Both tests walk a table of Key rows and compare the answer of one function
// with the row's expected value. The functions are checked apart, so a key may stand in both
// tables: F11 gives no bytes in the first and ToggleFullscreen in the second.
struct Key {
    const char* what;
    SDL_Keycode keycode;
    // An int, because two KMOD_ values joined with | make an int in C++, which does not turn back
    // into SDL's enum by itself.
    int modifiers;
};

TEST(PcsimSdlKeyMap, KeysGiveTheirDosBytes) {
    struct Case {
        Key key;
        std::vector<uint8_t> bytes;
    };
    // A plain key gives one byte, an extended key gives 0 and then its scan code, and an empty
    // list means nothing reaches the program. Ctrl with a letter gives the letter's place in the
    // alphabet, with or without Shift: T is the 20th, so 20. F1 to F10 run on from 59, so F10 is
    // 59 + 9 = 68.
    const std::vector<Case> cases{
        {{"Enter", SDLK_RETURN, KMOD_NONE}, {13}},
        {{"Enter of the keypad", SDLK_KP_ENTER, KMOD_NUM}, {13}},
        {{"Esc", SDLK_ESCAPE, KMOD_NONE}, {27}},
        {{"Backspace", SDLK_BACKSPACE, KMOD_NONE}, {8}},
        {{"Tab", SDLK_TAB, KMOD_NONE}, {9}},
        {{"Shift+Tab", SDLK_TAB, KMOD_LSHIFT}, {0, 15}},
        {{"F1", SDLK_F1, KMOD_NONE}, {0, 59}},
        {{"Ctrl+F2 gives F2", SDLK_F2, KMOD_LCTRL}, {0, 60}},
        {{"F10", SDLK_F10, KMOD_NONE}, {0, 68}},
        {{"Home", SDLK_HOME, KMOD_NONE}, {0, 71}},
        {{"Up", SDLK_UP, KMOD_NONE}, {0, 72}},
        {{"PgUp", SDLK_PAGEUP, KMOD_NONE}, {0, 73}},
        {{"Left", SDLK_LEFT, KMOD_NONE}, {0, 75}},
        {{"Right", SDLK_RIGHT, KMOD_NONE}, {0, 77}},
        {{"End", SDLK_END, KMOD_NONE}, {0, 79}},
        {{"Down", SDLK_DOWN, KMOD_NONE}, {0, 80}},
        {{"PgDn", SDLK_PAGEDOWN, KMOD_NONE}, {0, 81}},
        {{"Ins", SDLK_INSERT, KMOD_NONE}, {0, 82}},
        {{"Del", SDLK_DELETE, KMOD_NONE}, {0, 83}},
        {{"Ctrl+A", SDLK_a, KMOD_LCTRL}, {1}},
        {{"Ctrl+T", SDLK_t, KMOD_RCTRL}, {20}},
        {{"Ctrl+Shift+W", SDLK_w, KMOD_LCTRL | KMOD_LSHIFT}, {23}},
        {{"Ctrl+Z", SDLK_z, KMOD_LCTRL}, {26}},
        // Without Num Lock the keypad moves, as on the PC; with it, it types its digit.
        {{"keypad 8", SDLK_KP_8, KMOD_NONE}, {0, 72}},
        {{"keypad 2", SDLK_KP_2, KMOD_NONE}, {0, 80}},
        {{"keypad 4", SDLK_KP_4, KMOD_NONE}, {0, 75}},
        {{"keypad 6", SDLK_KP_6, KMOD_NONE}, {0, 77}},
        {{"keypad 7", SDLK_KP_7, KMOD_NONE}, {0, 71}},
        {{"keypad 1", SDLK_KP_1, KMOD_NONE}, {0, 79}},
        {{"keypad 9", SDLK_KP_9, KMOD_NONE}, {0, 73}},
        {{"keypad 3", SDLK_KP_3, KMOD_NONE}, {0, 81}},
        {{"keypad 0", SDLK_KP_0, KMOD_NONE}, {0, 82}},
        {{"keypad point", SDLK_KP_PERIOD, KMOD_NONE}, {0, 83}},
        {{"keypad 8 with Num Lock", SDLK_KP_8, KMOD_NUM}, {}},
        // Characters come as text input; other keys give nothing.
        {{"a letter", SDLK_a, KMOD_NONE}, {}},
        {{"a capital", SDLK_a, KMOD_LSHIFT}, {}},
        {{"Ctrl+digit", SDLK_1, KMOD_LCTRL}, {}},
        {{"a lone Shift", SDLK_LSHIFT, KMOD_LSHIFT}, {}},
        {{"F11", SDLK_F11, KMOD_NONE}, {}},
    };
    for (const Case& c : cases) {
        // All rows share one EXPECT line, so the trace is what names the failing key.
        SCOPED_TRACE(c.key.what);
        EXPECT_EQ(dos_key_bytes(c.key.keycode, static_cast<uint16_t>(c.key.modifiers)), c.bytes);
    }
}

TEST(PcsimSdlKeyMap, TheWindowKeepsItsOwnKeys) {
    struct Case {
        Key key;
        WindowKey own;
    };
    // Modifiers decide here: Enter goes to the program unless either Alt is held, and Shift turns
    // F12 into the other kind of screenshot.
    const std::vector<Case> cases{
        {{"F11", SDLK_F11, KMOD_NONE}, WindowKey::ToggleFullscreen},
        {{"Alt+Enter", SDLK_RETURN, KMOD_LALT}, WindowKey::ToggleFullscreen},
        {{"Alt+Enter of the keypad", SDLK_KP_ENTER, KMOD_RALT}, WindowKey::ToggleFullscreen},
        {{"F12", SDLK_F12, KMOD_NONE}, WindowKey::Screenshot},
        {{"Shift+F12", SDLK_F12, KMOD_RSHIFT}, WindowKey::ScreenshotAsShown},
        {{"Enter", SDLK_RETURN, KMOD_NONE}, WindowKey::Program},
        {{"F10", SDLK_F10, KMOD_NONE}, WindowKey::Program},
        {{"Alt+letter", SDLK_f, KMOD_LALT}, WindowKey::Program},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.what);
        EXPECT_EQ(window_key(c.key.keycode, static_cast<uint16_t>(c.key.modifiers)), c.own);
    }
}

}  // namespace
