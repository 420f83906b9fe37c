/*
 * Holds a full screen's numbered buttons and sliders and turns clicks and keys into the number of
 * the activated button. run_event_loop() returns that number, or -2 for Esc, and leaves it to the
 * caller to act and call again. Buttons start without a label, as placeholders that are neither
 * drawn nor clickable until they are given one.
 */
#include "ui/screen.h"

#include "ui/owned.h"

namespace arbelune {

Screen::Screen(int button_count) : button_count_(button_count) {
    for (int i = 0; i < button_count_; ++i) buttons_[i] = make_owned<Button>();
}

void Screen::draw_button(int index) {
    const Button& button = *buttons_[index];
    if (!button.placeholder()) button.draw(index == focused_ ? ButtonLook::Focused : ButtonLook::Normal);
}

void Screen::draw_buttons() {
    for (int i = 0; i < button_count_; ++i) draw_button(i);
}

void Screen::draw_sliders() {
    // Slots without a slider are empty and are passed over.
    for (auto& slider : sliders_)
        if (slider) slider->draw();
}

void Screen::move_focus(int to) {
    if (to == focused_) return;
    const int from = focused_;
    focused_ = to;
    draw_button(from);
    draw_button(to);
}

// Wraps at both ends: with 21 buttons, -1 from 0 gives 20. Placeholders are not skipped, so a
// screen that has them needs its own override.
void Screen::focus_next(int direction) { move_focus((focused_ + direction + button_count_) % button_count_); }

void Screen::focus_by_arrow(int key) {
    // Up goes on and Down goes back here, the reverse of Dialog.
    if (key == kKeyUp || key == kKeyRight) focus_next(+1);
    if (key == kKeyDown || key == kKeyLeft) focus_next(-1);
}

int Screen::run_event_loop() {
    for (;;) {
        last_event_ = wait_event();
        if (last_event_.kind == EventKind::MouseClick) {
            // -1 stands for no hit, since 0 is a valid button.
            int result = -1;
            for (int i = 0; i < button_count_; ++i) {
                if (buttons_[i]->placeholder() || !buttons_[i]->hit(last_event_.x, last_event_.y)) continue;
                move_focus(i);
                result = i;
            }
            if (result >= 0) return result;
            continue;
        }
        if (!last_event_.special || move_focus_by_key(*this, last_event_.key)) continue;
        if (last_event_.key == kKeyEnter || last_event_.key == kKeySpace) return focused_;
        if (last_event_.key == kKeyEscape) return -2;
    }
}

}  // namespace arbelune
