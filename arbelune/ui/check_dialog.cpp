/*
 * Runs a multiple choice on Dialog's event loop. Activating an item flips it in states_, which
 * runs parallel to the first entries of buttons_, with the DONE button right behind them. The loop
 * ends when DONE or Esc comes while enough items are on.
 */
#include "ui/check_dialog.h"

#include "pcsim/clock.h"
#include "pcsim/speaker.h"

namespace arbelune {

namespace {

constexpr int kRefusalHz = 200;
constexpr unsigned kRefusalMs = 100;

}  // namespace

void CheckDialog::draw_item(int index, bool focused) {
    const int count = static_cast<int>(states_.size());
    if (index >= count) {  // DONE
        buttons_[index]->draw(focused ? ButtonLook::Focused : ButtonLook::Normal);
        return;
    }
    ButtonLook look = ButtonLook::Normal;
    // An inactive item with the focus gets the mark alone over its grey face; losing the focus
    // repaints the whole face, which removes the mark.
    switch (states_[index]) {
        case CheckState::On: look = focused ? ButtonLook::PressedFocused : ButtonLook::Pressed; break;
        case CheckState::Inactive: look = focused ? ButtonLook::FocusMark : ButtonLook::Inactive; break;
        default: look = focused ? ButtonLook::Focused : ButtonLook::Normal; break;
    }
    buttons_[index]->draw(look);
}

// The items stand in columns, so Left goes on and Right goes back.
void CheckDialog::focus_by_arrow(int key) {
    if (key == kKeyDown || key == kKeyLeft) focus_next(+1);
    if (key == kKeyUp || key == kKeyRight) focus_next(-1);
}

int CheckDialog::count_on() const {
    return static_cast<int>(std::count(states_.begin(), states_.end(), CheckState::On));
}

std::vector<CheckState> CheckDialog::run(const CheckLayout& layout) {
    const MenuLayout& menu = layout.menu;
    states_ = layout.states;
    // Items without a state start Off and surplus states are dropped. The size must equal the
    // number of labels, as draw_item() takes the index just past the states for DONE.
    states_.resize(menu.labels.size(), CheckState::Off);
    draw_frame();
    draw_titles(menu.titles, menu.title_offset);
    add_button_columns(menu.labels, menu.button_width, menu.button_height, x_ + 5 * width_ / 12, y_ + menu.first_row);
    // Read before DONE is added, so this is its index: six labels take 0 to 5 and DONE is 6.
    const int done = item_count_;
    add_button("DONE", 70, menu.button_height, x_ + width_ - 100, y_ + menu.first_row);
    focused_ = done;
    draw_items();
    for (;;) {
        const int chosen = run_event_loop();
        // Esc does not discard changes: it counts as DONE, and below the minimum either one only
        // beeps.
        if (chosen == done || chosen == -2) {
            if (count_on() >= layout.minimum) return states_;
            pcsim::sound(kRefusalHz);
            pcsim::delay(kRefusalMs);
            pcsim::nosound();
            continue;
        }
        // At the maximum an Off item stays off, and an inactive one matches neither branch. The
        // chosen item already has the focus, hence the focused looks.
        if (states_[chosen] == CheckState::Off && count_on() < layout.maximum) {
            states_[chosen] = CheckState::On;
            buttons_[chosen]->draw(ButtonLook::PressedFocused);
        } else if (states_[chosen] == CheckState::On) {
            states_[chosen] = CheckState::Off;
            buttons_[chosen]->draw(ButtonLook::Focused);
        }
    }
}

}  // namespace arbelune
