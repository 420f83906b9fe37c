// Built when SDL2 was not found at configure time: the window cannot be opened.
#include "backends/backend.h"

namespace pcsim::detail {

std::unique_ptr<Backend> make_display_backend(const Settings&, std::string* why) {
    *why =
        "this build has no window (SDL2 development files were not found when it was configured; "
        "install libsdl2-dev and build again)";
    return nullptr;
}

// The build's own message says more than "no display" would.
bool display_missing() { return false; }

}  // namespace pcsim::detail
