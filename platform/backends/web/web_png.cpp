// PNG files in the browser, drawn by a canvas (the build has no libpng): the rows become
// RGBA pixels the page encodes. A picture saved in the program's folder is kept there.
#include <vector>

#include "backends/web/page_bridge.h"
#include "machine_state.h"
#include "screen_image.h"

namespace pcsim::detail {

bool write_png_rows(const std::string& path, int width, int height, const std::array<Rgb, 16>* palette,
                    const std::function<void(int, uint8_t*)>& row) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    std::vector<uint8_t> line(static_cast<size_t>(width) * (palette ? 1 : 3));
    for (int y = 0; y < height; ++y) {
        row(y, line.data());
        uint8_t* out = &rgba[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, out += 4) {
            if (palette) {
                const Rgb& c = (*palette)[line[x] & 15];
                out[0] = c.r, out[1] = c.g, out[2] = c.b;
            } else {
                out[0] = line[3 * x], out[1] = line[3 * x + 1], out[2] = line[3 * x + 2];
            }
            out[3] = 255;
        }
    }
    if (!page::write_png(path, width, height, rgba.data())) return false;
    machine().backend->file_saved(path);
    return true;
}

}  // namespace pcsim::detail
