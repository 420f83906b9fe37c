// The calls between the layer and the page's JavaScript (page/*.js, the object `Kalvemont`).
// The waits and the folder's steps are asynchronous in the browser: the program's stack is
// put aside (Asyncify) while the page runs, and they return when the page has finished.
#pragma once

#include <cstdint>
#include <string>

namespace pcsim::detail::page {

// The browser's clock in milliseconds (fractions of one included).
double now_ms();
// The page address asked for the virtual clock of headless runs (virtual=1).
bool virtual_clock();

// Lets the page run for `ms` milliseconds; with `wake_on_input` the wait ends as soon as the
// user presses a key or moves the mouse. Meanwhile the page shows it is waiting for input.
void wait(double ms, bool wake_on_input);
// Lets the page run one turn (its events, a frame) and comes back at once.
void yield();

// A user event taken from the page: a DOS byte of a key, a typed character (a Unicode code
// point, from the keyboard layout), or the mouse at a pixel of the shown picture with its
// buttons (bit 0 left, 1 right, 2 middle).
struct InputEvent {
    enum class Kind : int32_t { None = 0, Key = 1, Mouse = 2, Character = 3 };
    int32_t kind, a, b, c;  // key: a the byte; character: a the code point; mouse: a x, b y, c buttons
};
// Moves up to `capacity` waiting events into `events`; returns how many.
int take_input(InputEvent* events, int capacity);

// Shows `row_count` rows of RGBA pixels (four bytes each, red first) from `first_row` of a
// picture `width` x `height`; the canvas takes that size.
void show_rows(const uint8_t* rgba, int width, int height, int first_row, int row_count);

// The speaker: a square wave at `hertz` (0 silent); the bell is a short tone.
void tone(unsigned hertz);
void bell();

// The shared folder in the browser's storage: read afresh into the program's folder, a
// file kept there after it was written, a file removed from it.
void folder_refresh();
void folder_keep(const std::string& path);
// The same, begun without waiting for the storage: the page's folder steps keep their order, so
// a later step of the program sees the file stored.
void folder_keep_later(const std::string& path);
void folder_forget(const std::string& path);

// Text that came out of the printer (UTF-8), for the printer panel.
void printout(const std::string& text);
// The program has ended with `status`.
void run_ended(int status);

// The user's own pointer over the picture: hidden while the program draws its pointer where
// the user's is, shown where the program's mouse cannot follow it.
void show_host_pointer(bool shown);

}  // namespace pcsim::detail::page
