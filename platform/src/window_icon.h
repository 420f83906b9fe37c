// The window's icon: the program's own picture from the data folder, or one drawn here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pcsim::detail {

// The window's icon: RGBA pixels, four bytes a pixel, rows top down.
struct WindowIcon {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// icons/NAME-48.png from the data folder (read as RGBA); when it is missing or unreadable, a
// small icon drawn here: the program's initial on a blue tile.
WindowIcon window_icon(const std::string& program_name);

// Reads a PNG of any kind as RGBA; false when it cannot.
bool read_rgba_png(const std::string& path, WindowIcon* icon);

}  // namespace pcsim::detail
