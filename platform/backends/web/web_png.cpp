// Screenshots in the browser, drawn by a canvas (the build has no libpng): the colours the
// screen shows, as an RGB PNG. A screenshot saved in the program's folder is kept there.
#include "backends/web/page_bridge.h"
#include "machine_state.h"
#include "screen_image.h"

namespace pcsim::detail {

bool write_png(const std::string& path, const ScreenImage& image) {
    uint8_t palette[48];
    for (int i = 0; i < 16; ++i) {
        palette[i * 3] = image.palette[i].r;
        palette[i * 3 + 1] = image.palette[i].g;
        palette[i * 3 + 2] = image.palette[i].b;
    }
    if (!page::write_png(path, image.width, image.height, image.pixels.data(), palette)) return false;
    machine().backend->file_saved(path);
    return true;
}

}  // namespace pcsim::detail
