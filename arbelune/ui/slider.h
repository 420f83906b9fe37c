// A factor's setting: its caption, its range and the current value in a box, moved in
// steps by the "-" and "+" buttons beside it.
#pragma once

#include <string>

namespace arbelune {

class Slider {
public:
    // (x, y) is the centre of the caption.
    Slider(int x, int y, float min, float max, float step, float current, const std::string& caption);

    // Reads mouse.
    void draw();
    // Moves the value k steps (-1, 0 or +1), held within the range, and shows it. Reads mouse.
    void step(int k);

    float current() const { return current_; }
    float min() const { return min_; }
    float max() const { return max_; }

private:
    int x_, y_;
    float max_, min_, current_, previous_, step_;
    std::string caption_;
};

}  // namespace arbelune
