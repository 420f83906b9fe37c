// ostrane's picture file ("factdata.dat"): read from a file of the input's bytes and, when
// accepted, every picture put on the two-colour screen, at its corner and half off it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "pcsim/graphics.h"
#include "pcsim/machine.h"
#include "pictures.h"

namespace {

namespace fs = std::filesystem;

// Set once in LLVMFuzzerInitialize and shared by all inputs, so each run overwrites the same
// picture file.
std::string folder;

int draw_pictures(int, char**) {
    int driver = pcsim::CGA, mode = pcsim::CGAHI;
    pcsim::initgraph(&driver, &mode, "");
    if (ostrane::read_pictures(folder + "/" + ostrane::kPictureFile)) {
        for (int n = 1; n <= ostrane::kPictureCount; ++n) {
            const int w = ostrane::picture_width(n), h = ostrane::picture_height(n);
            FUZZ_CHECK(w >= 1 && w <= 640 && h >= 1 && h <= 200);
            ostrane::put_picture(n, 0, 0);
            // For w = 21 the left edge is 640 - 10 = 630, so 10 columns show and 11 fall outside;
            // for w = 1 the halving gives 0 and the picture starts at 640, wholly off the screen.
            ostrane::put_picture(n, 640 - w / 2, 200 - h / 2);
        }
    }
    // Reached after a refused file too, since the next input runs in this same process.
    ostrane::forget_pictures();
    pcsim::closegraph();
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = (fs::temp_directory_path() / "kalvemont-fuzz-pictures-XXXXXX").string();
    if (!::mkdtemp(folder.data())) std::abort();
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The unnamed stream closes at the end of this statement, so the bytes are on file before
    // run_program starts; opening it truncates, so nothing of a longer earlier input remains.
    std::ofstream(folder + "/" + ostrane::kPictureFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), size);
    pcsim::Settings settings;
    settings.video = pcsim::Video::Headless;
    pcsim::run_program(settings, draw_pictures, 0, nullptr);
    return 0;
}
