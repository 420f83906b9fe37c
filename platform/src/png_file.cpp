// PNG files of screens, made by the layer's own encoder: palette PNGs whose pixel values are
// the colour numbers, or RGB.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "png_encoder.h"
#include "screen_image.h"

namespace pcsim::detail {
namespace {

// Writes `bytes` to `path` without cutting an older file to nothing first: a script run again
// writes its screenshots over the same files, often byte for byte, and a file emptied and
// written anew is one the file system frees, discards and flushes at close (ext4 does all
// three). The file ends where the new bytes end.
bool write_over(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else
            ok = n < 0 && errno == EINTR;
    }
    struct stat st {};
    const off_t end = static_cast<off_t>(bytes.size());
    if (ok && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size != end) ok = ::ftruncate(fd, end) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace

bool write_png_rows(const std::string& path, int width, int height, const std::array<Rgb, 16>* palette,
                    const std::function<void(int, uint8_t*)>& row) {
    PngPicture picture{width, height, row, {}};
    if (palette)
        for (const Rgb& c : *palette) picture.palette.push_back({c.r, c.g, c.b});
    return write_over(path, encode_png(picture));
}

}  // namespace pcsim::detail
