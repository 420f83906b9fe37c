/*
 * Shows a menu with the base dialog's drawing and event loop, cutting titles and labels to their
 * maximum lengths first.
 */
#include "ui/menu_dialog.h"

#include "ui/owned.h"

namespace arbelune {

namespace {

constexpr size_t kMaxTitle = 59;
constexpr size_t kMaxLabel = 24;

std::vector<std::string> cut(const std::vector<std::string>& texts, size_t length) {
    std::vector<std::string> out;
    for (const std::string& text : texts) out.push_back(text.substr(0, length));
    return out;
}

}  // namespace

int MenuDialog::run_menu(const MenuLayout& layout) {
    // The frame fills the box, so it must come before the titles and buttons.
    draw_frame();
    draw_titles(cut(layout.titles, kMaxTitle), layout.title_offset);
    add_button_columns(cut(layout.labels, kMaxLabel), layout.button_width, layout.button_height, x_ + width_ / 2,
                       y_ + layout.first_row);
    focused_ = 0;
    draw_items();
    return run_event_loop();
}

int ask_menu(int x, int y, int width, int height, DialogColours colours, const MenuLayout& layout) {
    // The menu is destroyed on return, so the covered screen is back before the caller acts on the
    // answer.
    const std::unique_ptr<MenuDialog> menu = make_owned<MenuDialog>(x, y, width, height, colours);
    return menu->run_menu(layout);
}

}  // namespace arbelune
