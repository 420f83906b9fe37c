/*
 * Runs the factory program from a key script and turns what it left behind into values a test can
 * compare. Trace lines become texts and thicknesses, while the built picture file is cut into
 * blocks and unpacked to one number per pixel. Screen checks then hold those pixels against the
 * final image or a screenshot.
 */
#include "ostrane_runs.h"

#include <unistd.h>

#include <cstdlib>

#include "ostrane.h"

namespace ostrane_test {

using kalvemont_test::Image;
using kalvemont_test::RunResult;

RunResult run(const std::string& script, uint32_t seed) {
    kalvemont_test::RunOptions options;
    options.seed = seed;
    return kalvemont_test::run_headless(ostrane::run, script, options);
}

// The prefix ends in a space so that row 26 does not also match row 260.
std::vector<std::string> texts_at(const RunResult& result, int x, int y) {
    const std::string prefix = "text " + std::to_string(x) + " " + std::to_string(y) + " ";
    std::vector<std::string> texts;
    for (const std::string& line : result.trace_lines(prefix)) {
        const size_t open = line.find('"');
        std::string text;
        for (size_t i = open + 1; i + 1 < line.size(); ++i) {
            // A backslash is dropped and the character after it kept, so the inch mark closing a
            // thickness survives as part of the text.
            if (line[i] == '\\') ++i;
            text += line[i];
        }
        texts.push_back(text);
    }
    return texts;
}

std::vector<double> thicknesses(const RunResult& result) {
    std::vector<double> values;
    // strtod stops at the inch mark, so 0.5045" gives 0.5045.
    for (const std::string& text : texts_at(result, 540, 140)) values.push_back(std::strtod(text.c_str(), nullptr));
    return values;
}

std::vector<std::string> picture_blocks(const std::string& path) {
    const std::string data = kalvemont_test::read_file(path);
    std::vector<std::string> blocks;
    size_t at = 0;
    while (at + 4 <= data.size()) {
        const auto byte = [&](size_t i) { return static_cast<uint8_t>(data[at + i]); };
        const size_t w = (byte(0) | (byte(1) << 8)) + 1, h = (byte(2) | (byte(3) << 8)) + 1;
        // Sizes are stored less one, and rows are padded to whole bytes. A 16 x 10 picture takes 6
        // + 10 * 2 = 26 bytes.
        const size_t size = 6 + h * ((w + 7) / 8);
        if (at + size > data.size()) break;
        blocks.push_back(data.substr(at, size));
        at += size;
    }
    // Leftover bytes mean a cut or damaged file, so no block is returned at all.
    if (at != data.size()) blocks.clear();
    return blocks;
}

// The built file in the data folder beside the test program, wherever the test runs.
std::string built_picture_file() {
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    // readlink adds no terminating zero, so its count sets the length.
    std::string path(exe, n > 0 ? static_cast<size_t>(n) : 0);
    return path.substr(0, path.find_last_of('/') + 1) + "data/factdata.dat";
}

Picture picture(int number) {
    // Read once, at the first call; later calls reuse the blocks.
    static const std::vector<std::string> blocks = picture_blocks(built_picture_file());
    Picture p;
    // An unknown number gives width 0, which shows() turns into false.
    if (number < 1 || number > static_cast<int>(blocks.size())) return p;
    const std::string& b = blocks[number - 1];
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(b[i]); };
    p.width = (byte(0) | (byte(1) << 8)) + 1;
    p.height = (byte(2) | (byte(3) << 8)) + 1;
    const int row_bytes = (p.width + 7) / 8;
    // The highest bit of each byte is the leftmost pixel.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.pixels.push_back((byte(4 + y * row_bytes + x / 8) >> (7 - x % 8)) & 1);
    return p;
}

bool shows(const Image& screen, const Picture& picture, int x, int y) {
    return picture.width > 0 && shows_part(screen, picture, x, y, 0, 0, picture.width - 1, picture.height - 1);
}

bool shows_part(const Image& screen, const Picture& picture, int x, int y, int left, int top, int right, int bottom) {
    for (int row = top; row <= bottom; ++row)
        for (int col = left; col <= right; ++col)
            if ((screen.at(x + col, y + row) != 0) != (picture.pixels[row * picture.width + col] != 0)) return false;
    return true;
}

std::vector<int> drawn_rows(const Image& screen, int x, int top, int bottom) {
    const Picture panel = picture(13);
    constexpr int kPanelTop = 149;
    std::vector<int> rows;
    // Black already printed on the panel is skipped. Rows must lie within 149 to 199, the panel's
    // 51 rows.
    for (int y = top; y <= bottom; ++y)
        if (screen.at(x, y) == 0 && panel.pixels[(y - kPanelTop) * panel.width + x] != 0) rows.push_back(y);
    return rows;
}

bool same_area(const Image& a, const Image& b, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (a.at(x, y) != b.at(x, y)) return false;
    return true;
}

}  // namespace ostrane_test
