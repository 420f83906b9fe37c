// A dialog of title lines over a choice of buttons in two columns.
#pragma once

#include <string>
#include <vector>

#include "ui/dialog.h"

namespace arbelune {

struct MenuLayout {
    int button_width = 180;
    int button_height = 25;
    int first_row = 65;               // below the top of the box
    std::vector<std::string> labels;  // up to 24 characters each
    int title_offset = 20;            // below the top of the box
    std::vector<std::string> titles;  // up to 59 characters each
};

class MenuDialog : public Dialog {
public:
    using Dialog::Dialog;
    // Shows the menu with the first button focused; returns the index chosen, or -2 for Esc.
    // Reads and writes mouse.
    virtual int run_menu(const MenuLayout& layout);
};

// A menu dialog shown, answered and closed: the index chosen, or -2 for Esc. Reads and writes
// mouse.
int ask_menu(int x, int y, int width, int height, DialogColours colours, const MenuLayout& layout);

}  // namespace arbelune
