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
        buttons_[index]->draw(focused ? kLookFocused : kLookNormal);
        return;
    }
    int look = kLookNormal;
    switch (states_[index]) {
        case kCheckOn: look = focused ? kLookPressedFocused : kLookPressed; break;
        case kCheckInactive: look = focused ? kLookFocusMark : kLookInactive; break;
        default: look = focused ? kLookFocused : kLookNormal; break;
    }
    buttons_[index]->draw(look);
}

// The items stand in columns, so Left goes on and Right goes back.
void CheckDialog::focus_by_arrow(int key) {
    if (key == kKeyDown || key == kKeyLeft) focus_next(+1);
    if (key == kKeyUp || key == kKeyRight) focus_next(-1);
}

int CheckDialog::count_on() const { return static_cast<int>(std::count(states_.begin(), states_.end(), kCheckOn)); }

std::vector<int16_t> CheckDialog::run(const CheckLayout& layout) {
    const MenuLayout& menu = layout.menu;
    states_ = layout.states;
    states_.resize(menu.labels.size(), kCheckOff);
    draw_frame();
    draw_titles(menu.titles, menu.title_offset);
    add_button_columns(menu.labels, menu.button_width, menu.button_height, x_ + 5 * width_ / 12, y_ + menu.first_row);
    const int done = item_count_;
    add_button("DONE", 70, menu.button_height, x_ + width_ - 100, y_ + menu.first_row);
    focused_ = done;
    draw_items();
    for (;;) {
        const int chosen = run_event_loop();
        if (chosen == done || chosen == -2) {
            if (count_on() >= layout.minimum) return states_;
            pcsim::sound(kRefusalHz);
            pcsim::delay(kRefusalMs);
            pcsim::nosound();
            continue;
        }
        if (states_[chosen] == kCheckOff && count_on() < layout.maximum) {
            states_[chosen] = kCheckOn;
            buttons_[chosen]->draw(kLookPressedFocused);
        } else if (states_[chosen] == kCheckOn) {
            states_[chosen] = kCheckOff;
            buttons_[chosen]->draw(kLookFocused);
        }
    }
}

}  // namespace arbelune
