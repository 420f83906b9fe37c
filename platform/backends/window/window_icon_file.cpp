// The window's icon read from its PNG file, in the window module: a headless run maps no libpng.
#include <png.h>

#include "window_icon.h"

namespace pcsim::detail {
namespace {

// Reads a PNG of any kind as RGBA; false when it cannot.
bool read_rgba_png(const std::string& path, WindowIcon* icon) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    if (image.width == 0 || image.height == 0 || image.width > 1024 || image.height > 1024) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);  // freed already, which it may be twice
    if (!read) return false;
    icon->width = static_cast<int>(image.width);
    icon->height = static_cast<int>(image.height);
    icon->rgba = std::move(pixels);
    return true;
}

}  // namespace

WindowIcon shown_icon(const WindowIcon& icon) {
    WindowIcon shown;
    if (!icon.file.empty() && read_rgba_png(icon.file, &shown)) return shown;
    return icon;
}

}  // namespace pcsim::detail
