// The mouse through its driver (interrupt 33h). Every operation does nothing when no driver
// answered, so the program works from the keyboard alone.
#pragma once

#include <cstdint>

namespace arbelune {

class Mouse {
public:
    // The start-up set-up: the driver asked whether it is there, the pointer at (300, 300)
    // within the whole 640 x 480 screen, and shown.
    void set_up();
    void detect();
    void show() const;
    void hide() const;
    // Reads the button state and position.
    void read();
    void move_to(int x, int y);
    void confine(int x_min, int x_max, int y_min, int y_max);

    bool present() const { return present_ != 0; }
    bool button_down() const { return buttons_ != 0; }
    int x() const { return x_; }
    int y() const { return y_; }

private:
    int16_t present_ = 0;
    int16_t buttons_ = 0;
    int16_t x_ = 300, y_ = 300;
    int16_t x_min_ = 0, x_max_ = 639;
    int16_t y_min_ = 0, y_max_ = 479;
};

// The one mouse of the program.
extern Mouse mouse;

// Hides the pointer while something is drawn and shows it again afterwards. Reads mouse.
class HiddenMouse {
public:
    HiddenMouse() { mouse.hide(); }
    ~HiddenMouse() { mouse.show(); }
    HiddenMouse(const HiddenMouse&) = delete;
    HiddenMouse& operator=(const HiddenMouse&) = delete;
};

}  // namespace arbelune
