// A full screen of buttons and sliders with a keyboard focus, driven by wait_event. The
// simulation screen and the DOE screen are built on it.
#pragma once

#include <array>
#include <memory>

#include "ui/button.h"
#include "ui/input_event.h"
#include "ui/slider.h"

namespace arbelune {

class Screen {
public:
    static constexpr int kMaxButtons = 22;
    static constexpr int kMaxSliders = 8;

    explicit Screen(int button_count);
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Reads mouse.
    virtual void draw_buttons();
    // Reads mouse.
    virtual void draw_sliders();
    // Draws everything and creates what the screen shows besides its controls.
    virtual void initialise() = 0;
    // direction +1 for Tab, -1 for Shift-Tab. Reads mouse.
    virtual void focus_next(int direction);
    // Reads mouse.
    virtual void focus_by_arrow(int key);

protected:
    // Waits for a button to be activated (clicked, or Enter or Space on the focused one) and
    // returns its index; -2 for Esc. Reads and writes mouse, and reads what the screen's focus
    // moves read.
    int run_event_loop();
    // Moves the focus, redrawing the old button normal and the new one focused. Reads mouse.
    void move_focus(int to);
    // Reads mouse.
    void draw_button(int index);

    InputEvent last_event_;
    int button_count_;
    int focused_ = 0;
    std::array<std::unique_ptr<Button>, kMaxButtons> buttons_;
    std::array<std::unique_ptr<Slider>, kMaxSliders> sliders_;
};

}  // namespace arbelune
