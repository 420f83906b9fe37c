// PNG files through libpng: palette PNGs whose pixel values are the colour numbers, or RGB.
#include <png.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "screen_image.h"

namespace pcsim::detail {
namespace {

// Opens `path` for writing without cutting it to nothing first: a script run again writes
// its screenshots over the same files, often byte for byte, and a file emptied and written
// anew is one the file system frees, discards and flushes at close (ext4 does all three).
std::FILE* open_for_rewrite(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "w");
    if (!f) ::close(fd);
    return f;
}

// Ends a file written by open_for_rewrite where its new contents end.
bool close_rewritten(std::FILE* f) {
    bool ok = std::fflush(f) == 0;
    struct stat st {};
    const int fd = ::fileno(f);
    if (ok && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        ok = end >= 0 && (st.st_size == end || ::ftruncate(fd, end) == 0);
    }
    return std::fclose(f) == 0 && ok;
}

}  // namespace

bool write_png_rows(const std::string& path, int width, int height, const std::array<Rgb, 16>* palette,
                    const std::function<void(int, uint8_t*)>& row) {
    std::FILE* f = open_for_rewrite(path);
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * (palette ? 1 : 3));
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        close_rewritten(f);  // what was written, as an emptied file would hold
        return false;
    }
    png_init_io(png, f);
    // A screen is long runs of one colour, which run-length matches find as well as the full
    // search, in a third of its time; they look one byte back only, so the window and the hash
    // table are the smallest zlib has (no large tables to clear at every screenshot).
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_window_bits(png, 9);
    png_set_compression_mem_level(png, 3);
    // The pixels are colour numbers below 16 by construction: no need to check every one.
    png_set_check_for_invalid_index(png, 1);
    png_set_IHDR(png, info, width, height, 8, palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    if (palette) {
        for (int i = 0; i < 16; ++i) colours[i] = png_color{(*palette)[i].r, (*palette)[i].g, (*palette)[i].b};
        png_set_PLTE(png, info, colours, 16);
    }
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        row(y, bytes.data());
        png_write_row(png, bytes.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return close_rewritten(f);
}

}  // namespace pcsim::detail
