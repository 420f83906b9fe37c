// Running the factory headless and reading what it showed: the thickness read-outs, the
// knob values, and the pictures of the built picture file to compare the screen with.
#pragma once

#include <string>
#include <vector>

#include "program_run.h"

namespace ostrane_test {

kalvemont_test::RunResult run(const std::string& script, uint32_t seed = 1);

// The thicknesses shown at the read-out, in order.
std::vector<double> thicknesses(const kalvemont_test::RunResult& result);
// The texts written at a point, in order.
std::vector<std::string> texts_at(const kalvemont_test::RunResult& result, int x, int y);

// A picture of the built factdata.dat: width, height and colour numbers row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};
// The picture blocks of a picture file, in order (empty when it cannot be read).
std::vector<std::string> picture_blocks(const std::string& path);
std::string built_picture_file();
// Picture 1..24 of the built file.
Picture picture(int number);
// True when the screen shows the picture with its top left corner at (x, y).
bool shows(const kalvemont_test::Image& screen, const Picture& picture, int x, int y);
// The same for a rectangle of the picture, in the picture's own columns and rows.
bool shows_part(const kalvemont_test::Image& screen, const Picture& picture, int x, int y, int left, int top, int right,
                int bottom);

// The rows of one screen column between two rows where the screen shows black over the
// bottom panel's white: what the charts drew there.
std::vector<int> drawn_rows(const kalvemont_test::Image& screen, int x, int top, int bottom);
// True when two screens agree over a rectangle.
bool same_area(const kalvemont_test::Image& a, const kalvemont_test::Image& b, int left, int top, int right,
               int bottom);

}  // namespace ostrane_test
