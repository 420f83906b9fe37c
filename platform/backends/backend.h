// What the machine needs from the world outside it: a clock, a way to wait, live input,
// somewhere to show the screen and play the speaker, and the disk its files are kept on.
// Headless (memory and virtual time only) is in every build; the build's own display is the
// SDL window on Linux and the page in the browser.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pcsim/machine.h"

namespace pcsim::detail {

// Where a backend delivers what the user does in the window.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void live_key(uint8_t byte) = 0;
    virtual void live_mouse(int x, int y, int buttons) = 0;
    virtual void close_requested() = 0;
    // F12 (the mode's resolution) or Shift+F12 (`as_shown`: as the window shows it).
    virtual void screenshot_requested(bool as_shown) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual bool headless() const = 0;
    // Microseconds since the machine started: virtual when headless, real in the window.
    virtual uint64_t now_us() = 0;
    // Waits until `deadline_us`. With `wake_on_input`, returns early once live input arrived.
    // The window keeps showing frames and taking events meanwhile; headless simply moves the
    // virtual clock to the deadline.
    virtual void wait_until(uint64_t deadline_us, bool wake_on_input, InputSink& sink) = 0;
    // Takes whatever live input is waiting, without blocking.
    virtual void poll(InputSink& sink) = 0;
    // The program polled the keyboard and nothing was there: the time that costs (a short
    // wait that live input ends early).
    virtual void unanswered_poll(InputSink& sink) = 0;
    // The screen (framebuffer, palette, mode or text memory) has changed.
    virtual void screen_changed() = 0;
    // Speaker: a square wave at `hertz`, 0 for silence.
    virtual void tone(unsigned hertz) = 0;
    // The console bell: a short tone that stops by itself.
    virtual void bell() = 0;
    virtual bool has_mouse_hardware() const = 0;
    // The program set the mouse position (or its range moved it): the host's pointer goes
    // there too, so the pointer drawn and the user's stay together. Mouse coordinates.
    virtual void move_pointer(int x, int y) = 0;
    // The host's pointer is (or is no longer) outside the range the program keeps its mouse
    // in, where the mouse cannot follow it.
    virtual void host_pointer_outside_range(bool outside) = 0;
    // The size the picture is shown at in the window now; false headless.
    virtual bool shown_size(int* width, int* height) const = 0;

    // The program's folder where it is kept somewhere other than this disk (the browser's
    // storage, which other pages change too): brought up to date before a file is opened,
    // looked for or listed, and each change kept once it is complete. Nothing to do on a
    // real disk.
    virtual void folder_before_use() {}
    virtual void file_saved(const std::string& path) { (void)path; }
    virtual void file_removed(const std::string& path) { (void)path; }
    // The run is over (its screenshot, trace and text dump written) with this exit status.
    virtual void run_ended(int status) { (void)status; }
};

std::unique_ptr<Backend> make_headless_backend();
// The build's display: the SDL window (backends/window), or the page in the browser
// (backends/web). Returns null and sets `why` when there is none (no SDL2 in the build, no
// display).
std::unique_ptr<Backend> make_display_backend(const Settings& settings, std::string* why);
// No display to open the window on (no X or Wayland, and no particular SDL video driver
// asked for): the program says so rather than run unseen.
bool display_missing();

}  // namespace pcsim::detail
