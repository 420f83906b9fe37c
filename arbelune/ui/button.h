// A raised push button with a centred label.
#pragma once

#include <string>

namespace arbelune {

enum class ButtonLook {
    Normal = 0,
    Focused = 1,
    PressedFocused = 2,
    Inactive = 3,   // grey label
    FocusMark = 4,  // the focus mark alone, over what is drawn
    Pressed = 5,
};

class Button {
public:
    Button() = default;
    Button(const std::string& label, int width, int height) { set(label, width, height); }

    // A label starting with "+" or "-" shows the up-arrow or down-arrow glyph there.
    void set(const std::string& label, int width, int height);
    void place(int x, int y) {
        x_ = x;
        y_ = y;
    }
    // True when the point lies on the button, edges included.
    bool hit(int x, int y) const;
    // Reads mouse.
    void draw(ButtonLook look) const;

    // A button without a label only holds a place in a screen's numbering.
    bool placeholder() const { return label_.empty(); }
    const std::string& label() const { return label_; }
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void bevel(int top_left, int bottom_right) const;

    int x_ = 0, y_ = 0;
    std::string label_;
    int width_ = 1, height_ = 1;
};

}  // namespace arbelune
