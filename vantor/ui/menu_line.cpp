#include "ui/menu_line.h"

#include "pcsim/graphics.h"

#include "core/state.h"
#include "ui/screen.h"

namespace vantor {
namespace {

std::string input_prompt() {
    static const char* const kTypes[kMaxTypes + 1] = {"", "Yi", "Yi,Xi", "Yi,Xi,Wi", "Yi,Xi,Wi,Zi"};
    const int t = std::clamp<int>(design.type_count, 1, kMaxTypes);
    switch (design.family) {
        case DesignFamily::Array:
        case DesignFamily::CentralComposite: break;
        case DesignFamily::Custom: return "Input values, \" / \" for menus, or F5 for <HELP>";
    }
    return std::string("Input responses (") + kTypes[t] + "), \" / \" for menus, or F5 for <HELP>";
}

}  // namespace

void draw_menu_line() {
    const int color = pcsim::getcolor();
    clear_menu_line();
    clear_message();
    pcsim::setcolor(pcsim::LIGHTGRAY);
    if (menus.menu_id == kMenuNone) {
        pcsim::outtextxy(14, kMenuY, input_prompt());
    } else {
        for (int i = 1; i <= menus.menu.count; ++i) pcsim::outtextxy(menu_entry_x(i), kMenuY, menus.menu.items[i]);
    }
    pcsim::setcolor(color);
}

void close_menus() {
    menus.menu_id = kMenuNone;
    menus.menu_depth = 0;
    menus.menu = menus.menu_table[0];
}

}  // namespace vantor
