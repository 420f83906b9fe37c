#include "pictures.h"

#include <cstddef>

#include "pcsim/files.h"
#include "pcsim/graphics.h"

namespace ostrane {

const uint16_t kPictureBytes[kPictureCount + 1] = {
    0,   358, 3858, 46,  132, 86, 26,  // dial, factory, three puffs, hand
    318, 318, 318,  318,               // roller phases
    24,  24,  4086,                    // turning hands, bottom panel
    26,  62,  46,                      // last phases of the puffs
    48,  48,  48,   48,  48,           // pieces of classes 1..5
    150, 150, 150,                     // production switch
};

namespace {

// The blocks read, by picture number (index 0 unused); all empty until the file is read.
std::vector<uint8_t> pictures[kPictureCount + 1];

int header_word(const std::vector<uint8_t>& block, int at) { return block[at] | (block[at + 1] << 8); }

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 200;

// The size a block's own header announces, in the two-colour layout; 0 for a picture larger
// than the screen, which no block of the file can be.
size_t announced_bytes(const std::vector<uint8_t>& block) {
    const int w = header_word(block, 0) + 1, h = header_word(block, 2) + 1;
    if (w > kScreenWidth || h > kScreenHeight) return 0;
    return 6 + static_cast<size_t>(h) * static_cast<size_t>((w + 7) / 8);
}

bool has_picture(int number) { return number >= 1 && number <= kPictureCount && !pictures[number].empty(); }

}  // namespace

bool read_pictures(const std::string& path) {
    forget_pictures();
    pcsim::File file;
    std::string bytes;
    if (!file.open_read(path) || file.read_all(bytes, kMaxPictureFileBytes) != pcsim::ReadResult::Read) return false;
    size_t at = 0;
    for (int n = 1; n <= kPictureCount; ++n) {
        std::vector<uint8_t>& block = pictures[n];
        if (bytes.size() - at < kPictureBytes[n]) {
            forget_pictures();
            return false;
        }
        block.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + kPictureBytes[n]));
        at += kPictureBytes[n];
        if (announced_bytes(block) != block.size()) {
            forget_pictures();
            return false;
        }
    }
    return true;
}

void forget_pictures() {
    for (auto& block : pictures) block.clear();
}

void put_picture(int number, int x, int y) {
    if (!has_picture(number)) return;
    pcsim::putimage(x, y, pictures[number].data(), pcsim::COPY_PUT);
}

int picture_width(int number) { return has_picture(number) ? header_word(pictures[number], 0) + 1 : 0; }
int picture_height(int number) { return has_picture(number) ? header_word(pictures[number], 2) + 1 : 0; }

}  // namespace ostrane
