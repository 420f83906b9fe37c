// The window's icon: the program's own picture from the data folder, or one drawn here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pcsim::detail {

// The window's icon: the program's own picture, a PNG file the window reads (so that libpng
// is the window module's alone), and one drawn here for when there is none or it cannot be
// read: RGBA pixels, four bytes a pixel, rows top down.
struct WindowIcon {
    std::string file;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// icons/NAME-48.png from the data folder when it is there, and the drawn icon: the program's
// initial on a blue tile.
WindowIcon window_icon(const std::string& program_name);

// The icon as shown: its file read as RGBA, else the drawn one (the window module's).
WindowIcon shown_icon(const WindowIcon& icon);

}  // namespace pcsim::detail
