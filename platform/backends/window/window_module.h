// The window is a module of its own (kalvemont-window.so), opened only when a program runs in
// a window, so that a headless run never maps SDL. This is what the module and the layer
// that opens it share: one entry, which gives the module's functions, and what the window
// needs of the machine, passed in (the module has no machine of its own).
#pragma once

#include <memory>
#include <string>

#include "backends/backend.h"
#include "modules.h"
#include "screen_image.h"
#include "window_icon.h"

namespace pcsim::detail {

// The picture the monitor shows now, from the machine.
using ComposeScreen = void (*)(ScreenImage& image);

struct WindowModule {
    // Opens the window; null, with the reason in `why`, when it cannot be opened.
    std::unique_ptr<Backend> (*make_window)(const Settings& settings, const WindowIcon& icon, ComposeScreen compose,
                                            std::string* why);
};

}  // namespace pcsim::detail

// The module's one entry.
extern "C" const pcsim::detail::WindowModule* kalvemont_window_module();
