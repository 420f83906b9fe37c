// The keyboard as DOS presented it: a queue of bytes. An ordinary key is its character; an
// extended key is 0 followed by its scan code; Ctrl+letter is 1..26.
#pragma once

namespace pcsim {

enum ScanCode {
    SC_SHIFT_TAB = 15,
    SC_F1 = 59,
    SC_F2,
    SC_F3,
    SC_F4,
    SC_F5,
    SC_F6,
    SC_F7,
    SC_F8,
    SC_F9,
    SC_F10,
    SC_HOME = 71,
    SC_UP = 72,
    SC_PGUP = 73,
    SC_LEFT = 75,
    SC_RIGHT = 77,
    SC_END = 79,
    SC_DOWN = 80,
    SC_PGDN = 81,
    SC_INS = 82,
    SC_DEL = 83,
};

constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESC = 27;

// Waits for a key and returns its next byte (0..255).
int getch();
// True when a byte is waiting.
bool kbhit();
// Reads and discards every byte that is waiting.
void flush_keys();
// Ctrl+Break checking; the layer has no Ctrl+Break, so this only records the wish.
void set_break_checking(bool on);

}  // namespace pcsim
