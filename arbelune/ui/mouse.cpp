/*
 * Keeps the pointer's position, buttons and limits, and passes requests on to the driver when one
 * answered. detect must run before the other operations, since present_ starts at 0 and decides
 * whether they call the driver.
 */
#include "ui/mouse.h"

#include "pcsim/mouse.h"

namespace arbelune {

Mouse mouse;

void Mouse::set_up() {
    *this = Mouse{};
    // Goes first, because the three calls below test present_, which the reset above has just put
    // back to 0.
    detect();
    move_to(300, 300);
    confine(0, 639, 0, 479);
    show();
}

void Mouse::detect() {
    int button_count = 0;
    present_ = pcsim::mouse_reset(&button_count) ? 1 : 0;
}

void Mouse::show() const {
    if (present_) pcsim::mouse_show();
}

void Mouse::hide() const {
    if (present_) pcsim::mouse_hide();
}

void Mouse::read() {
    if (!present_) return;
    const pcsim::MouseState state = pcsim::mouse_read();
    buttons_ = static_cast<int16_t>(state.buttons);
    x_ = static_cast<int16_t>(state.x);
    y_ = static_cast<int16_t>(state.y);
}

void Mouse::move_to(int x, int y) {
    // Stored even without a driver, so x() and y() give the place last asked for.
    x_ = static_cast<int16_t>(x);
    y_ = static_cast<int16_t>(y);
    if (present_) pcsim::mouse_move(x, y);
}

void Mouse::confine(int x_min, int x_max, int y_min, int y_max) {
    x_min_ = static_cast<int16_t>(x_min);
    x_max_ = static_cast<int16_t>(x_max);
    y_min_ = static_cast<int16_t>(y_min);
    y_max_ = static_cast<int16_t>(y_max);
    if (!present_) return;
    pcsim::mouse_x_range(x_min, x_max);
    pcsim::mouse_y_range(y_min, y_max);
}

}  // namespace arbelune
