// PNG files in the browser (the build has no libpng): the layer's own encoder writes them at
// once into the program's folder, where the page keeps them.
#include <cstdio>

#include "page_bridge.h"
#include "png_encoder.h"
#include "screen_image.h"

namespace pcsim::detail {

bool write_png_rows(const std::string& path, int width, int height, const std::array<Rgb, 16>* palette,
                    const std::function<void(int, uint8_t*)>& row) {
    PngPicture picture{width, height, row, {}};
    if (palette)
        for (const Rgb& c : *palette) picture.palette.push_back({c.r, c.g, c.b});
    const std::string bytes = encode_png(picture);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !written) return false;
    // A screenshot is no work of the program's: it goes to the browser's storage behind the
    // program instead of holding it up (the storage takes several milliseconds).
    page::folder_keep_later(path);
    return true;
}

}  // namespace pcsim::detail
