// A multiple choice: items turned on and off, and "DONE" once enough are on.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/dialog.h"
#include "ui/menu_dialog.h"

namespace arbelune {

enum class CheckState : int16_t { Off = 0, On = 1, Inactive = 3 };

struct CheckLayout {
    MenuLayout menu;  // buttons, labels and titles as in a menu
    int minimum = 0, maximum = 0;
    std::vector<CheckState> states;  // initial state of every item
};

class CheckDialog : public Dialog {
public:
    using Dialog::Dialog;
    // Runs until "DONE" (or Esc) with at least the minimum turned on; the final states. Reads
    // and writes mouse.
    std::vector<CheckState> run(const CheckLayout& layout);

protected:
    // Reads mouse.
    void draw_item(int index, bool focused) override;
    // Reads mouse.
    void focus_by_arrow(int key) override;

private:
    int count_on() const;

    std::vector<CheckState> states_;
};

}  // namespace arbelune
