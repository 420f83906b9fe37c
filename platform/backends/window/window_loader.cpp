// The build's display on Linux: the window, from its module, opened when a program first
// asks for its window.
#include <cstdlib>

#include "backends/backend.h"
#include "backends/window/window_module.h"
#include "modules.h"

namespace pcsim::detail {

std::unique_ptr<Backend> make_display_backend(const Settings& settings, std::string* why) {
    using Entry = decltype(&kalvemont_window_module);
    const auto entry = reinterpret_cast<Entry>(
        module_entry("kalvemont-window", "kalvemont_window_module", settings.module_folder, why));
    if (!entry) {
        *why = "the window cannot be opened: " + *why;
        return nullptr;
    }
    return entry()->make_window(settings, window_icon(settings.program_name), compose_screen, why);
}

bool display_missing() {
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER");
}

}  // namespace pcsim::detail
